// Start-up time (process start to the last line before the window is shown,
// and to its first painted frame) and peak memory of the real program against
// the emulated ZR4, beside the same figures for an empty Qt Widgets window that
// makes the same transfers, both started through the launcher.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double startupMs = 0;
    double firstFrameMs = 0; // the first painted frame handed to the screen
    long peakKb = 0;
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

    QElapsedTimer timer;
    timer.start();
    process.start(binary("zr4emu-run"), {home.filePath("device.log"), binary(program)});
    QByteArray out;
    QByteArray err;
    Sample sample;
    while (timer.elapsed() < 30000) {
        process.waitForReadyRead(5);
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();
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
        if (sample.startupMs && err.contains("qt.widgets.painting: Flushing")) {
            sample.firstFrameMs = timer.nsecsElapsed() / 1e6;
            break;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    // The peak so far, the first paint in it.
    QThread::msleep(300);
    sample.peakKb = peakKb(childOf(process.processId()));
    ::kill(pid_t(process.processId()), SIGTERM);
    process.waitForFinished(10000);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    std::vector<double> programMs, floorMs, programKb, floorKb, programFrameMs, floorFrameMs;
    std::vector<std::vector<double>> steps(kSteps.size());
    runOnce("VestrelZR4", "restore data for mac", 2); // warm the caches
    runOnce("bench_empty_window", "ready to show", 1);
    for (int i = 0; i < runs; ++i) {
        const Sample p = runOnce("VestrelZR4", "restore data for mac", 2);
        const Sample f = runOnce("bench_empty_window", "ready to show", 1);
        programMs.push_back(p.startupMs);
        for (size_t s = 0; s < p.stepMs.size() && s < steps.size(); ++s)
            steps[s].push_back(p.stepMs[s] - (s ? p.stepMs[s - 1] : 0));
        floorMs.push_back(f.startupMs);
        programFrameMs.push_back(p.firstFrameMs);
        floorFrameMs.push_back(f.firstFrameMs);
        programKb.push_back(double(p.peakKb));
        floorKb.push_back(double(f.peakKb));
    }
    const double pm = median(programMs), fm = median(floorMs);
    const double pk = median(programKb), fk = median(floorKb);
    const double pf = median(programFrameMs), ff = median(floorFrameMs);
    std::printf("start-up (median of %d)   program %7.1f ms   floor %7.1f ms   ratio %.2fx\n", runs,
                pm, fm, pm / fm);
    std::printf("to the first painted frame program %7.1f ms   floor %7.1f ms   ratio %.2fx "
                "(target <= 1.5x)\n",
                pf, ff, pf / ff);
    std::printf("peak memory (VmHWM)       program %7.0f kB   floor %7.0f kB   ratio %.2fx "
                "(target <= 1.4x)\n",
                pk, fk, pk / fk);
    std::printf("program's start-up by step (median ms each):\n");
    for (size_t s = 0; s < kSteps.size(); ++s)
        std::printf("  %7.1f  %s\n", median(steps[s]), kSteps[s].second);
    std::vector<double> shown;
    for (size_t i = 0; i < programFrameMs.size(); ++i)
        shown.push_back(programFrameMs[i] - programMs[i]);
    std::printf("  %7.1f  shown, first frame painted (floor: %.1f)\n", median(shown), ff - fm);
    return 0;
}
