// The real program, started through the launcher against the emulated ZR4,
// with a temporary home: what it prints, what the device receives and what
// "config.ini" holds.
#include "support/chrome_host.h"
#include "support/file_bytes.h"
#include "support/json_data.h"
#include "support/program_output.h"
#include "support/small_disk.h"
#include "support/stored_panel_state.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vestrel::test::deepMember;
using vestrel::test::initialFile;
using vestrel::test::makeSpecialFile;
using vestrel::test::ProgramOutput;
using vestrel::test::readBytes;
using vestrel::test::writeBytes;

// The class requests of a start without a stored file.
const QStringList initialRequests = {
    "A1 01 00 00 00 65 0A 00 | 01 04 02 00 20 26 12 14 00 00",
    "21 01 01 02 00 07 02 00 | 00 00",
    "21 01 01 00 00 64 01 00 | 00",
    "21 01 01 00 00 5A 01 00 | 00",
    "21 01 01 00 00 5B 01 00 | 00",
    "21 01 00 02 00 03 02 00 | 14 00",
    "21 01 00 01 00 03 01 00 | 00",
    "21 01 00 02 00 03 02 00 | 14 00",
};

QString binary(const char* name) {
    return QCoreApplication::applicationDirPath() + '/' + name;
}

// One run of the program in its own home folder; its data folder may lie
// elsewhere. Every wait reads what the program prints (see ProgramOutput).
class Run {
public:
    explicit Run(const QString& home, const QString& dataHome = {})
        : home_(home), dataHome_(dataHome.isEmpty() ? home + "/.local/share" : dataHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", dataHome_);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QT_SCALE_FACTOR");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    }
    // A run that a failed check left behind is ended; the launcher passes the
    // signal on, so its test bed goes too.
    ~Run() {
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGTERM);
            output.waitForEnd(10000);
        }
    }

    // `faults`: the launcher's --stall and --no-reply rules; `wrapper`: a
    // command the launcher is run through; `inside`: a command the launcher
    // runs the program through, which ends by running its last argument, the
    // program, in its own place (as `sh -c '... exec "$0"'` does), so what it
    // changes holds for the program alone.
    void startWithDevice(const QStringList& faults = {}, const QStringList& wrapper = {},
                         const QStringList& inside = {}) {
        const QStringList command = wrapper + QStringList{binary("zr4emu-run")} + faults +
                                    QStringList{logPath()} + inside + QStringList{program};
        process.start(command[0], command.mid(1));
    }
    void startWithoutDevice() { process.start(program, {}); }
    // Waits until the device has received every request of a start without a
    // stored file.
    bool waitForInitialRequests() {
        return output.waitUntil(
            [this] { return classRequests().size() >= initialRequests.size(); });
    }

    // Waits until standard output holds `count` lines equal to `line`.
    bool waitForLine(const QString& line, int count) {
        return output.waitUntil([&] { return lines().count(line) >= count; });
    }
    // Waits until standard error holds `text`.
    bool waitForErrorText(const QString& text) {
        return output.waitUntil([&] { return output.err.contains(text.toUtf8()); });
    }
    // Waits until "config.ini" holds `text`.
    bool waitForStored(const QByteArray& text) {
        return output.waitUntil([&] { return stateFile().contains(text); });
    }
    // Waits until the device log holds a line ending in `suffix`.
    bool waitForRequest(const QString& suffix) {
        return output.waitUntil([&] {
            const QStringList requests = classRequests();
            return std::any_of(requests.begin(), requests.end(),
                               [&](const QString& line) { return line.endsWith(suffix); });
        });
    }
    void stop() {
        ::kill(pid_t(process.processId()), SIGTERM);
        output.waitForEnd(10000);
    }

    // Waits for the end of a run that ends by itself; false after 30 s.
    bool finish() {
        return output.waitForEnd(30000) && process.exitStatus() == QProcess::NormalExit;
    }
    // Like finish(), for a run that might hang or grow without end: the
    // program is killed after 30 s or once it holds more than 1 GB.
    bool finishBounded() {
        QElapsedTimer timer;
        timer.start();
        bool killed = false;
        output.waitUntil(
            [&] {
                if (process.state() == QProcess::NotRunning)
                    return true;
                const pid_t program = programPid();
                if (!killed && (timer.elapsed() > 30000 ||
                                (program > 0 && residentKilobytes(program) > 1 << 20))) {
                    if (program > 0)
                        ::kill(program, SIGKILL);
                    killed = true;
                }
                return false;
            },
            60000, 50);
        return finish() && !killed;
    }
    // The program itself: the launcher's one child.
    pid_t programPid() const {
        const QString pid = QString::number(process.processId());
        QFile children("/proc/" + pid + "/task/" + pid + "/children");
        if (!children.open(QIODevice::ReadOnly))
            return 0;
        return pid_t(children.readAll().trimmed().toInt());
    }

    static qint64 residentKilobytes(pid_t pid) {
        QFile status("/proc/" + QString::number(pid) + "/status");
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    // What the program printed so far.
    QString out() const { return QString::fromUtf8(output.out); }
    QString err() const { return QString::fromUtf8(output.err); }
    QStringList lines() const { return out().split('\n', Qt::SkipEmptyParts); }
    // Standard error without what Qt warns about this environment and what the
    // launcher's test bed says when the device leaves it, or when the program
    // ends while the test bed still serves its device file.
    QStringList errorLines() const {
        QStringList lines;
        for (const QString& line : err().split('\n', Qt::SkipEmptyParts))
            if (!line.startsWith("QStandardPaths: ") && !line.startsWith("qt.") &&
                !line.startsWith("ERROR: uevent_sender_send") &&
                !line.endsWith("Destroying IoctlClient with open stream!"))
                lines << line;
        return lines;
    }
    QString logPath() const { return home_ + "/device.log"; }
    // The class requests the device received, oldest first.
    QStringList classRequests() const {
        QFile file(logPath());
        QStringList out;
        if (!file.open(QIODevice::ReadOnly)) // none yet
            return out;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line.startsWith("21 ") || line.startsWith("A1 "))
                out << line;
        return out;
    }
    QString dataFolder() const { return dataHome_ + "/Vestrel"; }
    QByteArray stateFile() const { return readBytes(dataFolder() + "/config.ini"); }
    void writeStateFile(const QByteArray& text) const {
        writeBytes(dataFolder() + "/config.ini", text);
    }

    QProcess process;
    ProgramOutput output{process};
    QString program = binary("VestrelZR4");

private:
    QString home_;
    QString dataHome_;
};

// Type, size, time and inode of what stands at the path, links not followed.
QString lstatText(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("absent");
    return QStringLiteral("%1 %2 %3.%4 %5")
        .arg(info.st_mode, 0, 8)
        .arg(info.st_size)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec)
        .arg(info.st_ino);
}

// An X server of its own (Xvfb) for runs that take input as a user gives it,
// through xdotool.
class VirtualScreen {
public:
    VirtualScreen() {
        log.open();
        // Its messages go to a file: once started it is read no more, and a
        // full pipe would stop the server and every client with it.
        server.setStandardErrorFile(log.fileName());
        // It picks a free display and writes its number on standard output.
        server.start("Xvfb",
                     {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
        serverOutput.waitUntil([this] { return serverOutput.out.contains('\n'); }, 10000);
        const QByteArray number = serverOutput.out.trimmed();
        if (!number.isEmpty())
            display = ':' + QString::fromLatin1(number);
    }
    ~VirtualScreen() {
        server.terminate();
        if (!serverOutput.waitForEnd(5000))
            server.kill();
        serverOutput.waitForEnd(5000);
    }
    // What the server said, for a failure's message.
    QByteArray messages() const { return readBytes(log.fileName()); }

    // What xdotool printed; nothing when it failed or took over 30 s. The
    // program on the screen is read meanwhile.
    std::optional<QString> xdotool(const QStringList& arguments, ProgramOutput& program) const {
        QProcess tool;
        ProgramOutput toolOutput(tool);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        tool.setProcessEnvironment(env);
        tool.start("xdotool", arguments);
        program.waitUntil([&] { return toolOutput.waitForEnd(0); }, 30000);
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            toolOutput.waitForEnd();
            return std::nullopt;
        }
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(toolOutput.out);
    }
    // Turns the mouse wheel one step up at the middle of the program's shown
    // window; false when there is no such window.
    bool wheelUpAtMiddleOfWindow(ProgramOutput& program) const {
        const QString window =
            xdotool({"search", "--sync", "--onlyvisible", "--classname", "^VestrelZR4$"}, program)
                .value_or(QString())
                .split('\n', Qt::SkipEmptyParts)
                .value(0);
        if (window.isEmpty())
            return false;
        int width = 0;
        int height = 0;
        const QString geometry =
            xdotool({"getwindowgeometry", "--shell", window}, program).value_or("");
        for (const QString& line : geometry.split('\n')) {
            if (line.startsWith("WIDTH="))
                width = line.mid(6).toInt();
            if (line.startsWith("HEIGHT="))
                height = line.mid(7).toInt();
        }
        return width > 0 && height > 0 &&
               xdotool({"mousemove", "--window", window, QString::number(width / 2),
                        QString::number(height / 2), "click", "4"},
                       program);
    }

    QProcess server;
    QString display; // empty when the server did not start

private:
    QTemporaryFile log;
    ProgramOutput serverOutput{server};
};

// A command that runs another with file modes binding as for any user, when
// root runs the tests; empty when that cannot be done here.
QStringList withoutRootFilePowers() {
    if (geteuid() != 0)
        return {};
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        return {};
    const QString powers = "-dac_override,-dac_read_search";
    const QStringList command = {setpriv, "--inh-caps=" + powers, "--bounding-set=" + powers};
    QProcess probe;
    ProgramOutput probeOutput(probe);
    probe.start(setpriv, command.mid(1) + QStringList{"true"});
    if (!probeOutput.waitForEnd(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        return {};
    return command;
}

// A copy of the program beside its own copy of the data files, for runs with
// settings, theme or panel files of their own.
class ProgramCopy : public vestrel::test::TempAppFolder {
public:
    ProgramCopy() { QFile::copy(binary("VestrelZR4"), program()); }
    // In a folder made from `templatePath`, as QTemporaryDir takes one.
    explicit ProgramCopy(const QString& templatePath) : TempAppFolder(templatePath) {
        QFile::copy(binary("VestrelZR4"), program());
    }
    QString program() const { return path() + "/VestrelZR4"; }
    QString panelPath() const { return path() + "/gui/core/settings/pannel.json"; }
};

// The settings or theme file the program ships, as its bytes.
QByteArray realFile(const QString& file) {
    return readBytes(QStringLiteral(VESTREL_SOURCE_DIR "/data/gui/core/") +
                     (file == "settings" ? "settings/settings.json"
                                         : "gui/themes/vestrel_dark.json"));
}

// A folder name holding what a terminal acts on: ESC starting a colour, and a
// line break.
const QString kControls = QStringLiteral("a\x1b[31mRED\nb");

// A path holding kControls as a printed line shows it.
QString escapedControls(QString path) {
    return path.replace("\x1b", "\\x1b").replace("\n", "\\x0a");
}

const QByteArray storedFile = "[DEFAULT]\nmicvolume = 40\nmicint = 1\nmic20db = 1\nmic48v = 1\n"
                              "speakervolume = -30\nmutestatus = 1\ndimstatus = 0\n\n";

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    // The program's own output is read, never printed here: a warning in this
    // log is the test's own, such as a stream asked of a program that has
    // none, and would hide those that matter among its repeats.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void firstStartThenRestart() {
        QTemporaryDir home;
        {
            Run run(home.path());
            run.startWithDevice();
            QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
            const QStringList lines = run.lines();
            run.stop();

            const int theme = lines.indexOf("gui/themes/vestrel_dark.json");
            const int display =
                lines.indexOf("Standard display detected. QT_SCALE_FACTOR set to 1.");
            const int tray = lines.indexOf(QCoreApplication::applicationDirPath() +
                                           "/gui/uis/windows/main_window/icon.png");
            const int found = lines.indexOf(QRegularExpression("^Device found: .*1209:0001$"));
            QVERIFY(theme >= 0 && display > theme && tray > display && found > tray);
            QCOMPARE(lines.mid(found + 1, 4),
                     (QStringList{"Configuration: 1", "Manufacturer: Vestrel", "Product: ZR4",
                                  "Serial: ZR4-000123"}));
            QVERIFY(lines[found + 5].startsWith("Firmware Version: "));
            QCOMPARE(lines.mid(found + 6),
                     (QStringList{"restore data for mac", "store data for mac",
                                  "restore data for mac"}));
            QCOMPARE(run.stateFile(), initialFile);
            QCOMPARE(run.classRequests(), initialRequests);
        }
        // A stored state is sent again at the next start, twice.
        QFile file(home.path() + "/.local/share/Vestrel/config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[DEFAULT]\nmicvolume = 40\nmic48v = 1\n");
        file.close();
        Run run(home.path());
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
        run.stop();
        const QStringList requests = run.classRequests();
        QCOMPARE(requests.count("21 01 01 02 00 07 02 00 | 28 00"), 2);
        QCOMPARE(requests.count("21 01 01 01 00 5B 01 00 | 00"), 2);
        QVERIFY(run.stateFile().contains("micvolume = 40\n"));
        QVERIFY(run.stateFile().contains("mic48v = 1\n"));
    }

    // libusb makes its context when the main window first looks for the
    // device, so even a failing libusb start leaves the display line printed
    // and the window's construction begun. libusb's own log, interleaved with
    // the program's lines, shows when that happens.
    void usbContextIsMadeWhileTheWindowIsBuilt() {
        QTemporaryDir home;
        Run run(home.path());
        QProcessEnvironment env = run.process.processEnvironment();
        env.insert("LIBUSB_DEBUG", "4");
        run.process.setProcessEnvironment(env);
        run.process.setProcessChannelMode(QProcess::MergedChannels);
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
        run.stop();

        const QStringList lines = run.lines();
        const QRegularExpression libusbStart("\\[libusb_init\\] libusb v");
        const int init = lines.indexOf(QRegularExpression(".*" + libusbStart.pattern() + ".*"));
        const int display = lines.indexOf("Standard display detected. QT_SCALE_FACTOR set to 1.");
        const int tray = lines.indexOf(QCoreApplication::applicationDirPath() +
                                       "/gui/uis/windows/main_window/icon.png");
        const int found = lines.indexOf(QRegularExpression("Device found: .*"));
        QVERIFY2(init >= 0 && display >= 0 && tray >= 0 && found >= 0, qPrintable(run.out()));
        QVERIFY2(display < tray && tray < init && init < found, qPrintable(run.out()));
        QCOMPARE(lines.filter(libusbStart).size(), 1);
    }

    void absentDeviceEndsStartup() {
        QTemporaryDir home;
        Run run(home.path());
        run.startWithoutDevice();
        QVERIFY(run.finish());
        QCOMPARE(run.process.exitCode(), 1);
        const QStringList errors = run.err().split('\n', Qt::SkipEmptyParts);
        QVERIFY(errors.contains("Device not found"));
        QVERIFY(!run.out().contains("data for mac"));
        // The data folder holds the panel's lock file, taken before the device
        // is looked for; nothing is stored.
        QCOMPARE(QDir(run.dataFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"panel.lock"});
    }

    // A settings or theme file the program cannot use ends start-up with one
    // line naming the file and the fault, and status 1, before the device is
    // looked for.
    void unusableFileEndsStartup_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        const QString tooDeep = ": nested too deep: more than " +
                                QString::number(vestrel::json_io::kDeepestNesting) +
                                " levels of arrays and objects";
        QTest::newRow("settings nested too deep") << "settings" << deepMember() << tooDeep;
        QTest::newRow("theme nested too deep") << "theme" << deepMember() << tooDeep;
        vestrel::Json sizes = vestrel::test::TempAppFolder::realSettings();
        sizes["lef_menu_size"]["minimum"] = 1500000000;
        sizes["left_menu_content_margins"] = 1500000000;
        QTest::newRow("left menu sizes that overflow their sum")
            << "settings" << QByteArray::fromStdString(vestrel::json_io::writtenForm(sizes))
            << ": key 'left_menu_content_margins' must not exceed 32767 pixels, not 1500000000";
        // The parser would stop at the NUL and take the text before it.
        QTest::newRow("settings with a NUL byte")
            << "settings" << realFile("settings") + QByteArray("\0this is not JSON }}}", 21)
            << ": not valid JSON: holds a NUL byte at offset " +
                   QString::number(realFile("settings").size());
        QTest::newRow("theme with a NUL byte")
            << "theme" << realFile("theme") + QByteArray("\0}}}", 4)
            << ": not valid JSON: holds a NUL byte at offset " +
                   QString::number(realFile("theme").size());
        // Text from the file is shown cut and escaped: a terminal must not act
        // on it, nor take a line the size of the file.
        vestrel::Json controls = vestrel::test::TempAppFolder::realSettings();
        controls["theme_name"] = "a\x1b]0;x\x07"
                                 "b";
        QTest::newRow("theme name with terminal controls")
            << "settings" << QByteArray::fromStdString(vestrel::json_io::writtenForm(controls))
            << ": key 'theme_name' must name a file in gui/themes, not \"a\\x1b]0;x\\x07b\"";
        vestrel::Json longText = vestrel::test::TempAppFolder::realSettings();
        longText["startup_size"] = vestrel::Json::array({std::string(100000, 'x'), 1});
        QTest::newRow("size of 100,000 characters")
            << "settings" << QByteArray::fromStdString(vestrel::json_io::writtenForm(longText))
            << ": key 'startup_size' must be an array of two integers; its element 1 (\"" +
                   QString(39, 'x') + "[...]) is not an integer";
        QTest::newRow("settings holding a number of 200,001 digits")
            << "settings" << "1" + QByteArray(200000, '0')
            << ": not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1" +
                   QString(39, '0') + "[...]'";
    }
    void unusableFileEndsStartup() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        ProgramCopy copy;
        const QString path = file == "settings" ? copy.settingsPath() : copy.themePath();
        writeBytes(path, bytes);
        QTemporaryDir home;
        Run run(home.path());
        run.program = copy.program();
        run.startWithoutDevice();
        QVERIFY(run.finish());
        QCOMPARE(run.process.exitCode(), 1);
        static const QRegularExpression control("[\\x00-\\x09\\x0b-\\x1f\\x7f-\\x9f]");
        QVERIFY2(!run.out().contains(control),
                 qPrintable(run.out().toUtf8().toPercentEncoding(" /\n")));
        QCOMPARE(run.errorLines(), QStringList{path + says});
    }

    // The settings, theme and panel files are read only when they are regular
    // files of a sane size: a pipe, an endless device or a huge file neither
    // hangs start-up nor fills the memory. The settings and the theme end
    // start-up with one line naming the file; the panel file is passed over.
    void specialDataFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const char* file : {"settings", "theme", "panel"})
            for (const char* kind : {"fifo", "link to /dev/zero", "sparse"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(file, kind))) << file << kind;
    }
    void specialDataFiles() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        ProgramCopy copy;
        const QString path = file == "settings" ? copy.settingsPath()
                             : file == "theme"  ? copy.themePath()
                                                : copy.panelPath();
        QVERIFY(QFile::remove(path));
        QVERIFY(makeSpecialFile(path, kind));
        const QString before = lstatText(path);
        QTemporaryDir home;
        Run run(home.path());
        run.program = copy.program();
        run.writeStateFile(storedFile);
        run.startWithDevice();
        if (file == "panel") {
            QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out() + run.err()));
            run.stop();
            QCOMPARE(run.errorLines(), QStringList());
        } else {
            QVERIFY2(run.finishBounded(), qPrintable(run.out() + run.err()));
            QCOMPARE(run.process.exitCode(), 1);
            QCOMPARE(run.errorLines().size(), 1);
            QVERIFY2(run.errorLines()[0].startsWith(path + ": cannot read: "),
                     qPrintable(run.err()));
        }
        QCOMPARE(lstatText(path), before);
    }

    // An icon is read only from a regular file: a pipe at the working
    // directory's icon.ico or at either icon.png of the application folder
    // starts the panel as a missing icon does, instead of stalling it.
    void pipeAtIconStartsAsMissingIcon_data() {
        QTest::addColumn<QString>("icon"); // under the application folder, the working directory
        QTest::newRow("icon.ico") << "icon.ico";
        QTest::newRow("icon.png") << "icon.png";
        QTest::newRow("tray icon.png") << "gui/uis/windows/main_window/icon.png";
    }
    void pipeAtIconStartsAsMissingIcon() {
        QFETCH(QString, icon);
        QStringList out[2];
        QStringList err[2];
        for (const int pipe : {0, 1}) {
            ProgramCopy copy;
            const QString path = copy.path() + '/' + icon;
            QVERIFY(QFile::remove(path));
            if (pipe)
                QVERIFY(makeSpecialFile(path, "fifo"));
            QTemporaryDir home;
            Run run(home.path());
            run.program = copy.program();
            run.process.setWorkingDirectory(copy.path());
            run.startWithDevice();
            QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out() + run.err()));
            run.stop();
            QCOMPARE(run.classRequests(), initialRequests);
            QCOMPARE(run.stateFile(), initialFile);
            out[pipe] = run.lines().replaceInStrings(copy.path(), "APP");
            err[pipe] = run.errorLines().replaceInStrings(copy.path(), "APP");
        }
        QCOMPARE(out[1], out[0]);
        QCOMPARE(err[1], err[0]);
    }

    // The SVG icons are read only from regular files of a sane size: with a
    // pipe, an endless device or a huge file at every one of them, the panel
    // starts as it does without them. On a real (virtual) screen the window
    // then paints, and a wheel step on the speaker knob, in the middle of the
    // window, reaches the ZR4 and is stored.
    void specialFilesAtSvgIconsCountAsMissing_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"fifo", "link to /dev/zero", "sparse"})
            QTest::newRow(kind) << kind;
    }
    void specialFilesAtSvgIconsCountAsMissing() {
        QFETCH(QString, kind);
        VirtualScreen screen;
        QVERIFY2(!screen.display.isEmpty(),
                 (QByteArray("Xvfb did not start: ") + screen.messages()).constData());
        QStringList requests[2];
        QByteArray stored[2];
        QStringList out[2];
        QStringList err[2];
        for (const int special : {0, 1}) {
            ProgramCopy copy;
            const QDir icons(copy.path() + "/gui/core/gui/images/svg_icons");
            const QStringList names = icons.entryList(QDir::Files);
            QCOMPARE(names.size(), 16);
            for (const QString& name : names) {
                QVERIFY(QFile::remove(icons.filePath(name)));
                if (special)
                    QVERIFY(makeSpecialFile(icons.filePath(name), kind));
            }
            QTemporaryDir home;
            Run run(home.path());
            QProcessEnvironment env = run.process.processEnvironment();
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", screen.display);
            env.insert("QT_LOGGING_RULES", "qt.widgets.painting=true");
            run.process.setProcessEnvironment(env);
            run.program = copy.program();
            run.process.setWorkingDirectory(copy.path());
            run.startWithDevice();
            QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out() + run.err()));
            QVERIFY2(run.waitForErrorText("qt.widgets.painting: Flushing"), qPrintable(run.err()));
            QVERIFY(screen.wheelUpAtMiddleOfWindow(run.output));
            QVERIFY(run.waitForRequest("21 01 00 02 00 03 02 00 | 15 00"));
            QVERIFY(run.waitForStored("speakervolume = -79\n"));
            run.stop();
            requests[special] = run.classRequests();
            stored[special] = run.stateFile();
            out[special] = run.lines().replaceInStrings(copy.path(), "APP");
            err[special] = run.errorLines().replaceInStrings(copy.path(), "APP");
        }
        QCOMPARE(requests[1], requests[0]);
        QCOMPARE(stored[1], stored[0]);
        QCOMPARE(out[1], out[0]);
        QCOMPARE(err[1], err[0]);
    }

    // A path in a message is shown whole with its controls escaped: a data
    // folder holding ESC and a line break, from XDG_DATA_HOME or from HOME,
    // neither colours the terminal nor breaks the line.
    void dataFolderIsShownEscaped_data() {
        QTest::addColumn<QString>("from"); // the variable that gives the data folder
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("says"); // the line's start; %1: the data folder as shown
        QTest::newRow("XDG_DATA_HOME, folder cannot be made")
            << "XDG_DATA_HOME" << "blocked" << "cannot create the folder %1/Vestrel";
        QTest::newRow("HOME, folder cannot be made")
            << "HOME" << "blocked" << "cannot create the folder %1/Vestrel";
        QTest::newRow("link at the lock file")
            << "XDG_DATA_HOME" << "link" << "cannot open %1/Vestrel/panel.lock: ";
        QTest::newRow("lock file a FIFO")
            << "XDG_DATA_HOME" << "lock fifo"
            << "cannot open %1/Vestrel/panel.lock: it is not a regular file";
        QTest::newRow("stored file a FIFO")
            << "XDG_DATA_HOME" << "fifo" << "cannot read %1/Vestrel/config.ini: ";
    }
    void dataFolderIsShownEscaped() {
        QFETCH(QString, from);
        QFETCH(QString, fault);
        QFETCH(QString, says);
        QTemporaryDir home(QDir::tempPath() + "/home-" + kControls + "-XXXXXX");
        QVERIFY(home.isValid());
        const QString dataHome =
            from == "HOME" ? home.path() + "/.local/share" : home.path() + "/" + kControls;
        QTemporaryDir logHome; // the device's log, in a plain folder
        Run run(logHome.path(), dataHome);
        if (from == "HOME") {
            QProcessEnvironment env = run.process.processEnvironment();
            env.insert("HOME", home.path());
            env.remove("XDG_DATA_HOME");
            run.process.setProcessEnvironment(env);
        }
        if (fault == "blocked") {
            // A file stands where a folder of the path must be made.
            QFile blocker(from == "HOME" ? home.path() + "/.local" : dataHome);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(dataHome + "/Vestrel"));
        }
        if (fault == "link")
            QVERIFY(QFile::link(home.path() + "/elsewhere", dataHome + "/Vestrel/panel.lock"));
        if (fault == "lock fifo")
            QVERIFY(makeSpecialFile(dataHome + "/Vestrel/panel.lock", "fifo"));
        if (fault == "fifo") {
            QVERIFY(makeSpecialFile(dataHome + "/Vestrel/config.ini", "fifo"));
            run.startWithDevice();
        } else {
            run.startWithoutDevice();
        }
        QVERIFY2(run.finishBounded(), qPrintable(run.out() + run.err()));
        QCOMPARE(run.process.exitCode(), 1);
        QVERIFY2(!run.err().contains(QChar(0x1b)), qPrintable(run.err().toUtf8().toPercentEncoding()));
        QCOMPARE(run.errorLines().size(), 1);
        QVERIFY2(run.errorLines()[0].startsWith(says.arg(escapedControls(dataHome))),
                 qPrintable(run.err()));
    }

    // The application folder shows in the lines of a start (the icons, the
    // theme) and in the settings and theme files' messages: the lines are the
    // same as from any folder, the folder shown whole with its controls escaped.
    void applicationFolderIsShownEscaped_data() {
        QTest::addColumn<QString>("missing"); // the file removed from the copy
        QTest::newRow("normal start") << "";
        QTest::newRow("no settings file") << "settings";
        QTest::newRow("no theme file") << "theme";
    }
    void applicationFolderIsShownEscaped() {
        QFETCH(QString, missing);
        // Every line of a start from the copy, its folder replaced by "FOLDER".
        const auto linesFrom = [&missing](const ProgramCopy& copy, const QString& shownFolder) {
            if (!missing.isEmpty())
                QFile::remove(missing == "settings" ? copy.settingsPath() : copy.themePath());
            QTemporaryDir home;
            Run run(home.path());
            run.program = copy.program();
            run.startWithDevice();
            if (missing.isEmpty()) {
                if (!run.waitForLine("restore data for mac", 2))
                    return QString("no start: " + run.out());
                run.stop();
            } else if (!run.finish() || run.process.exitCode() != 1) {
                return QString("did not end with status 1: " + run.out() + run.err());
            }
            return (run.lines() + run.errorLines()).join('\n').replace(shownFolder, "FOLDER");
        };
        const ProgramCopy plain;
        const ProgramCopy odd(QDir::tempPath() + "/app-" + kControls + "-XXXXXX");
        QVERIFY(QFileInfo::exists(odd.program()));
        const QString expected = linesFrom(plain, plain.path());
        QVERIFY2(expected.contains("FOLDER/"), qPrintable(expected));
        QCOMPARE(linesFrom(odd, escapedControls(odd.path())), expected);
    }

    // A panel file that cannot be read is passed over: start-up goes on and
    // restores the stored state, printing nothing about it.
    void unreadablePanelFileIsPassedOver_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("malformed") << QByteArray("{\"monitorChoiced\": ");
        QTest::newRow("nested too deep") << deepMember();
    }
    void unreadablePanelFileIsPassedOver() {
        QFETCH(QByteArray, bytes);
        ProgramCopy copy;
        writeBytes(copy.panelPath(), bytes);
        QTemporaryDir home;
        Run run(home.path());
        run.program = copy.program();
        run.writeStateFile(storedFile);
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out() + run.err()));
        QVERIFY(run.waitForRequest("| 28 00")); // the stored gain, 40
        run.stop();
        QCOMPARE(run.errorLines(), QStringList());
    }

    // Killed while a request of the start-up restore is left unanswered: the
    // file still holds every stored value, and the next start restores them.
    void killedDuringRestoreKeepsStoredValues_data() {
        QTest::addColumn<QString>("unanswered");
        QTest::newRow("INT") << "*:6400";
        QTest::newRow("48V") << "*:5B00";
        QTest::newRow("speaker volume") << "0200:0300";
        QTest::newRow("mute") << "0100:0300";
    }
    void killedDuringRestoreKeepsStoredValues() {
        QFETCH(QString, unanswered);
        QTemporaryDir home;
        {
            Run run(home.path());
            run.writeStateFile(storedFile);
            run.startWithDevice({"--no-reply=" + unanswered});
            QVERIFY2(run.waitForRequest(" NO REPLY"), qPrintable(run.out()));
            const pid_t program = run.programPid();
            QVERIFY(program > 0);
            ::kill(program, SIGKILL);
            QVERIFY(run.output.waitForEnd(10000));
            QCOMPARE(run.process.exitCode(), 128 + SIGKILL);
            QCOMPARE(run.stateFile(), storedFile);
        }
        Run run(home.path());
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
        run.stop();
        QCOMPARE(run.stateFile(), storedFile);
    }

    // While one panel runs a second start ends at once, with one line and
    // status 1, before it opens the device or touches the stored file. A
    // killed panel leaves nothing that blocks the next start.
    void oneRunningPanelPerUser() {
        QTemporaryDir home;
        Run first(home.path());
        first.startWithDevice();
        QVERIFY2(first.waitForLine("restore data for mac", 2), qPrintable(first.out()));
        const QDateTime stored = QFileInfo(first.dataFolder() + "/config.ini").lastModified();

        QTemporaryDir otherHome; // its own device log, the same data folder
        Run second(otherHome.path(), home.path() + "/.local/share");
        second.startWithDevice();
        QVERIFY(second.finish());
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(second.errorLines().size(), 1);
        QVERIFY2(second.errorLines()[0].contains("already running"), qPrintable(second.err()));
        QVERIFY2(!second.out().contains("Device found") && !second.out().contains("data for mac"),
                 qPrintable(second.out()));
        QCOMPARE(second.classRequests(), QStringList());
        QCOMPARE(QFileInfo(first.dataFolder() + "/config.ini").lastModified(), stored);
        QCOMPARE(first.process.state(), QProcess::Running);

        ::kill(first.programPid(), SIGKILL);
        QVERIFY(first.output.waitForEnd(10000));
        Run third(home.path());
        third.startWithDevice();
        QVERIFY2(third.waitForLine("restore data for mac", 2), qPrintable(third.out() + third.err()));
        third.stop();
    }

    // A relative XDG_DATA_HOME is no data folder: the lock and the stored file
    // are kept under HOME/.local/share, as with none, whatever the working
    // directory, so a start from another folder finds the panel running.
    void relativeDataHomeIsIgnored_data() {
        QTest::addColumn<QString>("dataHome");
        QTest::newRow("rel/share") << "rel/share";
        QTest::newRow("~/.local/share, not expanded") << "~/.local/share";
    }
    void relativeDataHomeIsIgnored() {
        QFETCH(QString, dataHome);
        const QString top = dataHome.section('/', 0, 0);
        QTemporaryDir home;
        ProgramCopy copy; // the first start's working directory
        Run first(home.path());
        first.program = copy.program();
        QProcessEnvironment env = first.process.processEnvironment();
        env.insert("XDG_DATA_HOME", dataHome);
        first.process.setProcessEnvironment(env);
        first.process.setWorkingDirectory(copy.path());
        first.startWithDevice();
        QVERIFY2(first.waitForLine("restore data for mac", 2), qPrintable(first.out() + first.err()));
        QCOMPARE(first.dataFolder(), home.path() + "/.local/share/Vestrel");
        QCOMPARE(first.stateFile(), initialFile);
        QVERIFY(QFileInfo(first.dataFolder() + "/panel.lock").isFile());
        QVERIFY(!QFileInfo::exists(copy.path() + '/' + top));

        QTemporaryDir otherFolder; // its own device log and working directory
        Run second(otherFolder.path());
        second.process.setProcessEnvironment(env);
        second.process.setWorkingDirectory(otherFolder.path());
        second.startWithDevice();
        QVERIFY2(second.finish(), qPrintable(second.out() + second.err()));
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(second.errorLines().size(), 1);
        QVERIFY2(second.errorLines()[0].contains("already running"), qPrintable(second.err()));
        QCOMPARE(second.classRequests(), QStringList());
        QVERIFY(!QFileInfo::exists(otherFolder.path() + '/' + top));
        QCOMPARE(first.process.state(), QProcess::Running);
        first.stop();
    }

    // A full file system at start-up: when start-up has to rewrite the stored
    // file, status 1, one line naming the file and the reason, and the stored
    // file whole. A stored file that needs no change is not written, so the
    // full disk does not stop the panel.
    void fullDiskAtStartup_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("starts");
        QTest::newRow("file to rewrite")
            << QByteArray(storedFile).replace("micvolume = 40", "micvolume=40") << false;
        QTest::newRow("file as it would be written") << storedFile << true;
    }
    void fullDiskAtStartup() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, starts);
        vestrel::test::SmallDisk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        QTemporaryDir home;
        Run run(home.path(), disk.path());
        run.writeStateFile(stored);
        disk.fill();
        run.startWithDevice();
        if (starts) {
            QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out() + run.err()));
            run.stop();
            QCOMPARE(run.errorLines(), QStringList());
        } else {
            QVERIFY(run.finish());
            QCOMPARE(run.process.exitCode(), 1);
            QCOMPARE(run.errorLines().size(), 1);
            QVERIFY2(
                run.errorLines()[0].contains(run.dataFolder() + "/config.ini") &&
                    run.errorLines()[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                qPrintable(run.err()));
        }
        QCOMPARE(run.stateFile(), stored);
    }

    // What stands at "config.ini" is read only when it is a regular file of a
    // sane size that can be read. Anything else ends start-up before anything
    // is stored: status 1, one line naming the file, and the file as it was.
    void unusableStoredFileEndsStartup_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to an endless device") << "link to /dev/zero";
        QTest::newRow("8 GB sparse file") << "sparse";
        QTest::newRow("mode 000") << "mode 000";
        QTest::newRow("mode 200: writable, not readable") << "mode 200";
    }
    void unusableStoredFileEndsStartup() {
        QFETCH(QString, kind);
        QTemporaryDir home;
        Run run(home.path());
        const QString path = run.dataFolder() + "/config.ini";
        QVERIFY(QDir().mkpath(run.dataFolder()));
        QStringList wrapper;
        if (!kind.startsWith("mode")) {
            QVERIFY(makeSpecialFile(path, kind));
        } else {
            run.writeStateFile(storedFile);
            QVERIFY(QFile::setPermissions(path, kind == "mode 200" ? QFile::WriteOwner
                                                                   : QFile::Permissions()));
            wrapper = withoutRootFilePowers();
            if (geteuid() == 0 && wrapper.isEmpty())
                QSKIP("root reads any file, and setpriv cannot drop that power here");
        }
        const QString before = lstatText(path);
        run.startWithDevice({}, wrapper);
        QVERIFY2(run.finishBounded(), qPrintable(run.out() + run.err()));
        QCOMPARE(run.process.exitCode(), 1);
        QCOMPARE(run.errorLines().size(), 1);
        QVERIFY2(run.errorLines()[0].startsWith("cannot read " + path + ": "), qPrintable(run.err()));
        QVERIFY2(!run.out().contains("data for mac"), qPrintable(run.out()));
        QCOMPARE(lstatText(path), before);
        QCOMPARE(QDir(run.dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                      QDir::NoDotAndDotDot,
                                                  QDir::Name),
                 (QStringList{"config.ini", "panel.lock"}));
        if (kind.startsWith("mode")) {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(run.stateFile(), storedFile);
        }
    }

    // A link standing at the panel's lock file is not followed: start-up ends
    // with one line naming it, and nothing appears at the link's target.
    void linkAtLockFileEndsStartup() {
        QTemporaryDir home;
        Run run(home.path());
        QVERIFY(QDir().mkpath(run.dataFolder()));
        const QString target = home.path() + "/elsewhere";
        QVERIFY(QFile::link(target, run.dataFolder() + "/panel.lock"));
        run.startWithoutDevice();
        QVERIFY(run.finish());
        QCOMPARE(run.process.exitCode(), 1);
        QCOMPARE(run.errorLines().size(), 1);
        QVERIFY2(run.errorLines()[0].startsWith("cannot open " + run.dataFolder() + "/panel.lock"),
                 qPrintable(run.err()));
        QVERIFY(!QFileInfo::exists(target));
    }

    // A lock file that is no regular file ends start-up with one line naming
    // it and status 1, before the device is opened or the stored file is
    // touched. A pipe there is opened without waiting for a writer.
    void pipeAtLockFileEndsStartup_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("FIFO its user may only read") << 0400;
        QTest::newRow("FIFO its user may read and write") << 0600;
    }
    void pipeAtLockFileEndsStartup() {
        QFETCH(int, mode);
        QStringList wrapper;
        if (!(mode & 0200)) {
            wrapper = withoutRootFilePowers();
            if (geteuid() == 0 && wrapper.isEmpty())
                QSKIP("root writes any file, and setpriv cannot drop that power here");
        }
        QTemporaryDir home;
        Run run(home.path());
        run.writeStateFile(storedFile);
        const QString path = run.dataFolder() + "/panel.lock";
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        const QString lockBefore = lstatText(path);
        const QString storedBefore = lstatText(run.dataFolder() + "/config.ini");
        run.startWithDevice({}, wrapper);
        QVERIFY2(run.finishBounded(), qPrintable(run.out() + run.err()));
        QCOMPARE(run.process.exitCode(), 1);
        QCOMPARE(run.errorLines(),
                 QStringList{"cannot open " + path + ": it is not a regular file"});
        QCOMPARE(run.classRequests(), QStringList());
        QVERIFY2(!run.out().contains("Device found"), qPrintable(run.out()));
        QCOMPARE(lstatText(path), lockBefore);
        QCOMPARE(lstatText(run.dataFolder() + "/config.ini"), storedBefore);
        QCOMPARE(run.stateFile(), storedFile);
    }

    // A lock file its user may read but not write still takes the lock, and
    // still keeps a second start out.
    void readOnlyLockFileLocks_data() {
        QTest::addColumn<bool>("madeByUmask");
        QTest::newRow("left read-only") << false;
        QTest::newRow("made by a start under umask 0222") << true;
    }
    void readOnlyLockFileLocks() {
        QFETCH(bool, madeByUmask);
        const QStringList wrapper = withoutRootFilePowers();
        if (geteuid() == 0 && wrapper.isEmpty())
            QSKIP("root writes any file, and setpriv cannot drop that power here");
        QTemporaryDir home;
        const QString lockPath = home.path() + "/.local/share/Vestrel/panel.lock";
        QVERIFY(QDir().mkpath(QFileInfo(lockPath).path()));
        if (madeByUmask) {
            Run run(home.path());
            run.startWithDevice({}, wrapper, {"/bin/sh", "-c", "umask 0222 && exec \"$0\""});
            QVERIFY2(run.waitForLine("restore data for mac", 2),
                     qPrintable(run.out() + run.err()));
            run.stop();
        } else {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.close();
            QVERIFY(lock.setPermissions(QFile::ReadOwner));
        }
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(lockPath).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0400));

        Run first(home.path());
        first.startWithDevice({}, wrapper);
        QVERIFY2(first.waitForLine("restore data for mac", 2),
                 qPrintable(first.out() + first.err()));
        QTemporaryDir otherHome;
        Run second(otherHome.path(), home.path() + "/.local/share");
        second.startWithDevice({}, wrapper);
        QVERIFY(second.finish());
        QCOMPARE(second.process.exitCode(), 1);
        QCOMPARE(second.errorLines().size(), 1);
        QVERIFY2(second.errorLines()[0].contains("already running"), qPrintable(second.err()));
        QCOMPARE(second.classRequests(), QStringList());
        QCOMPARE(first.process.state(), QProcess::Running);
        first.stop();
        QCOMPARE(QFileInfo(lockPath).size(), 0);
    }

    // Started with standard streams closed, the program has them on
    // /dev/null: nothing it opens later takes their place, so printed lines
    // land in no file of its own and start-up goes on as always. (The
    // emulated ZR4 cannot stand in with standard error closed: its test bed
    // connects a socket at every device node opened, and that socket would
    // take the free descriptor; that run ends with "Device not found".)
    void closedStandardStreams_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("device");
        QTest::newRow("output closed") << "exec \"$0\" >&-" << true;
        QTest::newRow("output and error closed, no device") << "exec \"$0\" >&- 2>&-" << false;
    }
    void closedStandardStreams() {
        QFETCH(QString, script);
        QFETCH(bool, device);
        QTemporaryDir home;
        Run run(home.path());
        QStringList files = {"panel.lock"};
        if (device) {
            run.startWithDevice({}, {}, {"/bin/sh", "-c", script});
            QVERIFY2(run.waitForInitialRequests(), qPrintable(run.err()));
            QCOMPARE(run.process.state(), QProcess::Running);
            const QString output = "/proc/" + QString::number(run.programPid()) + "/fd/1";
            QCOMPARE(QFile::symLinkTarget(output), QStringLiteral("/dev/null"));
            run.stop();
            QCOMPARE(run.process.exitCode(), 128 + SIGTERM);
            QCOMPARE(run.classRequests(), initialRequests);
            QCOMPARE(run.stateFile(), initialFile);
            files.prepend("config.ini");
        } else {
            run.process.start("/bin/sh", {"-c", script, run.program});
            QVERIFY(run.finish());
            QCOMPARE(run.process.exitCode(), 1);
        }
        QCOMPARE(QFileInfo(run.dataFolder() + "/panel.lock").size(), 0);
        QCOMPARE(
            QDir(run.dataFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::Name),
            files);
    }

    // Standard output is a pipe nobody reads any more: the printed lines are
    // lost, the program is not.
    void outputToClosedPipe() {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC) == 0);
        QTemporaryDir home;
        Run run(home.path());
        const int writeEnd = ends[1];
        run.process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
        // The signal's default action, as a shell gives it: the launcher's
        // test bed ignores it, and the program would inherit that.
        run.startWithDevice({}, {}, {"env", "--default-signal=PIPE"});
        ::close(ends[0]);
        ::close(ends[1]);
        QVERIFY2(run.waitForInitialRequests(),
                 qPrintable(QString("exit status %1").arg(run.process.exitCode())));
        QCOMPARE(run.process.state(), QProcess::Running);
        run.stop();
        QCOMPARE(run.process.exitCode(), 128 + SIGTERM);
        QCOMPARE(run.classRequests(), initialRequests);
        QCOMPARE(run.stateFile(), initialFile);
        QCOMPARE(run.errorLines(), QStringList());
    }

    // Temporary files a crash left beside the stored file go at the next start;
    // the user's own files there stay, whatever their names.
    void leftoverTemporariesGoAtStart() {
        QTemporaryDir home;
        Run run(home.path());
        run.writeStateFile(storedFile);
        const QStringList leftovers = {"config.ini.vestrel-tmp-k3Xq9Z",
                                       "config.ini.vestrel-tmp-Ab12Cd"};
        const QStringList users = {"config.ini.backup", "config.ini.before", "config.ini.saved1",
                                   "Config.Ini.qwerty", "config.ini.202412", "config.ini.k3Xq9Z",
                                   "notes.txt"};
        for (const QString& name : leftovers + users) {
            QFile file(run.dataFolder() + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
        const QStringList files =
            QDir(run.dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        run.stop();
        QStringList expected = users + QStringList{"config.ini", "panel.lock"};
        expected.sort();
        QCOMPARE(files, expected);
        for (const QString& name : users) {
            QFile file(run.dataFolder() + '/' + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), name.toUtf8());
        }
    }

    // Qt asks every image plug-in about a PNG read by suffix or format name,
    // loading them all; start-up reads only icons, so only the icon (.ico) and
    // SVG plug-ins are of use.
    void startupLoadsOnlyTheImagePluginsItUses() {
        QTemporaryDir home;
        Run run(home.path());
        QProcessEnvironment env = run.process.processEnvironment();
        env.insert("QT_DEBUG_PLUGINS", "1");
        run.process.setProcessEnvironment(env);
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
        run.stop();
        const QString log = run.err();
        QStringList loaded;
        const QRegularExpression plugin("/imageformats/lib(\\w+)\\.so\" loaded library");
        for (auto match = plugin.globalMatch(log); match.hasNext();)
            loaded << match.next().captured(1);
        QVERIFY2(loaded.contains("qico"), qPrintable(loaded.join(' ')));
        for (const QString& name : loaded)
            QVERIFY2(name == "qico" || name == "qsvg", qPrintable(loaded.join(' ')));
    }

    void unknownArgumentIsIgnored() {
        QTemporaryDir home;
        Run run(home.path());
        run.process.start(binary("zr4emu-run"),
                          {run.logPath(), binary("VestrelZR4"), "--no-such-option"});
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out()));
        run.stop();
        QVERIFY(!run.out().contains("no-such-option"));
    }
};

QTEST_GUILESS_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
