// Start-up time (process start to the last line before the window is shown,
// and to its first painted frame) and peak memory of the real program on the
// emulated ZR4, compared with those of an empty Qt Widgets window that makes
// the same transfers; the two are started in turn through the launcher.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "figures.h"
#include "support/program_output.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Sample {
    double startupMs = 0;
    double firstFrameMs = 0; // the first painted frame handed to the screen
    long peakKb = 0; // -1: the program had ended when it was read
    std::vector<double> stepMs; // when each start-up step's line arrived
};

// Lines of the program's start-up, in order, and what they end.
const std::vector<std::pair<QByteArray, const char*>> kSteps = {
    {"gui/themes/", "process start, settings and theme checks"},
    {"Standard display detected.", "application object"},
    {"/gui/uis/windows/main_window/icon.png", "window tree, tray icon"},
    {"Firmware Version:", "device opened, identity read"},
    {"restore data for mac", "panel built, first restore"},
    {"store data for mac", "store"},
    {"restore data for mac#2", "second restore (7 requests, 8 stores)"},
};

QString binary(const QString& name) {
    return QCoreApplication::applicationDirPath() + '/' + name;
}

// The launcher's child: the program itself.
qint64 childOf(qint64 parent) {
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // pid (comm) state ppid ...
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == parent)
            return pid;
    }
    return -1;
}

long peakKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

Sample runOnce(const QString& program, const QByteArray& marker, int markerCount) {
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/share");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Qt's widget painting log tells when a painted frame is flushed to the
    // screen; the floor's window logs the same way.
    env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    process.setProcessChannelMode(QProcess::SeparateChannels);

    vestrel::test::ProgramOutput output(process);
    QElapsedTimer timer;
    timer.start();
    process.start(binary("zr4emu-run"), {home.filePath("device.log"), binary(program)});
    Sample sample;
    // Each line is timed as it is read; the painting log comes on standard
    // error, which is looked at every millisecond.
    output.waitUntil(
        [&] {
            const QByteArray& out = output.out;
            for (size_t s = sample.stepMs.size(); s < kSteps.size(); ++s) {
                QByteArray key = kSteps[s].first;
                int needed = 1;
                if (key.endsWith("#2")) {
                    key.chop(2);
                    needed = 2;
                }
                if (out.count(key) < needed)
                    break;
                sample.stepMs.push_back(timer.nsecsElapsed() / 1e6);
            }
            if (!sample.startupMs &&
                out.count("\n" + marker + "\n") + (out.startsWith(marker + "\n") ? 1 : 0) >=
                    markerCount)
                sample.startupMs = timer.nsecsElapsed() / 1e6;
            if (sample.startupMs && output.err.contains("qt.widgets.painting: Flushing")) {
                sample.firstFrameMs = timer.nsecsElapsed() / 1e6;
                return true;
            }
            return false;
        },
        30000, 1);
    // The peak so far, the first paint in it, from the program still running:
    // its output is read meanwhile, so it never stops in a write.
    output.readFor(300);
    const qint64 child = childOf(process.processId());
    sample.peakKb = peakKb(child);
    if (process.state() != QProcess::Running || childOf(process.processId()) != child)
        sample.peakKb = -1;
    ::kill(pid_t(process.processId()), SIGTERM);
    output.waitForEnd(10000);
    return sample;
}

// One figure of each run.
template <typename Figure>
std::vector<double> each(const std::vector<Sample>& runs, Figure figure) {
    std::vector<double> values;
    for (const Sample& run : runs)
        values.push_back(figure(run));
    return values;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    // The program and the floor in turn; the first round warms the caches.
    const std::vector<std::vector<Sample>> samples = bench::alternate<Sample>(
        1, runs,
        {[](int) { return runOnce("VestrelZR4", "restore data for mac", 2); },
         [](int) { return runOnce("bench_empty_window", "ready to show", 1); }});
    const std::vector<Sample>& program = samples[0];
    const std::vector<Sample>& floorRuns = samples[1];
    for (const std::vector<Sample>* runs : {&program, &floorRuns})
        for (const Sample& sample : *runs)
            if (sample.peakKb < 0) {
                std::fprintf(stderr, "bench_startup: a run ended before its peak memory was "
                                     "read\n");
                return 1;
            }
    const auto both = [&](auto figure) {
        return bench::compare(each(program, figure), each(floorRuns, figure));
    };
    bench::row(stdout, "start-up to the last line before show, against the empty window",
               both([](const Sample& s) { return s.startupMs; }), "ms");
    bench::row(stdout, "start-up to the first painted frame, against the empty window",
               both([](const Sample& s) { return s.firstFrameMs; }), "ms", 1.5);
    bench::row(stdout, "of which: shown, first frame painted",
               both([](const Sample& s) { return s.firstFrameMs - s.startupMs; }), "ms");
    bench::row(stdout, "peak memory (VmHWM), against the empty window",
               both([](const Sample& s) { return s.peakKb / 1024.0; }), "MiB", 1.4);
    for (size_t step = 0; step < kSteps.size(); ++step) {
        std::vector<double> ms;
        for (const Sample& run : program)
            if (step < run.stepMs.size())
                ms.push_back(run.stepMs[step] - (step ? run.stepMs[step - 1] : 0));
        const std::string figure = std::string("start-up step: ") + kSteps[step].second;
        bench::row(stdout, figure.c_str(), bench::median(ms), "ms");
    }
    return 0;
}
