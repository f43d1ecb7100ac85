// The real program, started through the launcher against the emulated ZR4,
// with a temporary home: what it prints, what the device receives and what
// "config.ini" holds.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

const QByteArray initialFile = "[DEFAULT]\nmicvolume = 0\nmicint = 0\nmic20db = 0\nmic48v = 0\n"
                               "speakervolume = -80\nmutestatus = 0\ndimstatus = 0\n\n";

// Resolves a program that sits next to the test executable, so the launcher and VestrelZR4 must be
// built into the test's own folder.
QString binary(const char* name) {
    return QCoreApplication::applicationDirPath() + '/' + name;
}

// One run of the program in its own home folder.
class Run {
public:
    // HOME and XDG_DATA_HOME both point into the temporary folder, so the state file lands at
    // home/.local/share/Vestrel/config.ini, where stateFile reads it, and no real user's settings
    // are touched. The offscreen platform lets the program start without a display. An inherited
    // QT_SCALE_FACTOR is removed because the first test expects the standard-display line.
    explicit Run(const QString& home) : home_(home) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("QT_SCALE_FACTOR");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    }

    // The launcher takes the log path first and the program second; the log is what classRequests
    // reads afterwards.
    void startWithDevice() {
        process.start(binary("zr4emu-run"), {logPath(), binary("VestrelZR4")});
    }
    void startWithoutDevice() { process.start(binary("VestrelZR4"), {}); }

    // Waits until standard output holds `count` lines equal to `line`.
    bool waitForLine(const QString& line, int count) {
        // Polls in 100 ms steps for up to 30 s. Lines are recounted from the whole accumulated
        // text each round, so a line split across two reads only matches once it is complete. The
        // loop returns false early if the process has ended.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000) {
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAllStandardOutput());
            if (lines().count(line) >= count)
                return true;
            if (process.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
    void stop() {
        ::kill(pid_t(process.processId()), SIGTERM);
        process.waitForFinished(10000);
        out += QString::fromUtf8(process.readAllStandardOutput());
    }

    QStringList lines() const { return out.split('\n', Qt::SkipEmptyParts); }
    QString logPath() const { return home_ + "/device.log"; }
    // The class requests the device received, oldest first.
    QStringList classRequests() const {
        // With no log, the open fails, the text splits to one empty line and the result is an
        // empty list.
        QFile file(logPath());
        file.open(QIODevice::ReadOnly);
        QStringList out;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line.startsWith("21 ") || line.startsWith("A1 "))
                out << line;
        return out;
    }
    QByteArray stateFile() const {
        QFile file(home_ + "/.local/share/Vestrel/config.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QProcess process;
    QString out;

private:
    QString home_;
};

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartThenRestart() {
        QTemporaryDir home;
        {
            Run run(home.path());
            run.startWithDevice();
            // Two restore lines are the point at which the first start is treated as done; out is
            // printed on failure to show how far it got.
            QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out));
            const QStringList lines = run.lines();
            run.stop();

            // indexOf gives -1 for an absent line. The chain of greater-than checks therefore
            // proves both that each line is present and that theme, display, tray icon and device
            // appear in that order.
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
            // Only the prefix of the firmware line is checked; its value is not compared.
            QVERIFY(lines[found + 5].startsWith("Firmware Version: "));
            // Exactly three lines follow the device details in the lines taken before stop, so any
            // extra output at this point fails the test.
            QCOMPARE(lines.mid(found + 6),
                     (QStringList{"restore data for mac", "store data for mac",
                                  "restore data for mac"}));
            // With an empty home, the first start writes the initial state byte for byte.
            QCOMPARE(run.stateFile(), initialFile);
            // The whole request log is compared in order, so an added, dropped or reordered
            // request fails.
            QCOMPARE(run.classRequests(),
                     (QStringList{
                         "A1 01 00 00 00 65 0A 00 | 01 04 02 00 20 26 12 14 00 00",
                         "21 01 01 02 00 07 02 00 | 00 00",
                         "21 01 01 00 00 64 01 00 | 00",
                         "21 01 01 00 00 5A 01 00 | 00",
                         "21 01 01 00 00 5B 01 00 | 00",
                         "21 01 00 02 00 03 02 00 | 14 00",
                         "21 01 00 01 00 03 01 00 | 00",
                         "21 01 00 02 00 03 02 00 | 14 00",
                     }));
        }
        // A stored state is sent again at the next start, twice.
        QFile file(home.path() + "/.local/share/Vestrel/config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only two keys are written. The test checks those two values in the requests and in the
        // file afterwards, and leaves the other keys unchecked.
        file.write("[DEFAULT]\nmicvolume = 40\nmic48v = 1\n");
        file.close();
        Run run(home.path());
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out));
        run.stop();
        const QStringList requests = run.classRequests();
        QCOMPARE(requests.count("21 01 01 02 00 07 02 00 | 28 00"), 2);
        QCOMPARE(requests.count("21 01 01 01 00 5B 01 00 | 00"), 2);
        QVERIFY(run.stateFile().contains("micvolume = 40\n"));
        QVERIFY(run.stateFile().contains("mic48v = 1\n"));
    }

    // With no device, the program ends by itself with exit code 1 and "Device not found" on
    // standard error. It prints no restore or store line and never creates the Vestrel data
    // folder, so an absent device leaves nothing in the home.
    void absentDeviceEndsStartup() {
        QTemporaryDir home;
        Run run(home.path());
        run.startWithoutDevice();
        QVERIFY(run.process.waitForFinished(30000));
        run.out += QString::fromUtf8(run.process.readAllStandardOutput());
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 1);
        const QStringList errors =
            QString::fromUtf8(run.process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(errors.contains("Device not found"));
        QVERIFY(!run.out.contains("data for mac"));
        QVERIFY(!QDir(home.path() + "/.local/share/Vestrel").exists());
    }

    // Qt asks every image plug-in about a PNG read by suffix or format name,
    // loading them all; start-up reads only icons, so only the icon (.ico) and
    // SVG plug-ins are of use.
    void startupLoadsOnlyTheImagePluginsItUses() {
        QTemporaryDir home;
        Run run(home.path());
        QProcessEnvironment env = run.process.processEnvironment();
        // QT_DEBUG_PLUGINS makes Qt report each plug-in it loads on standard error, which the
        // regular expression below scans.
        env.insert("QT_DEBUG_PLUGINS", "1");
        run.process.setProcessEnvironment(env);
        run.startWithDevice();
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out));
        run.stop();
        const QString log = QString::fromUtf8(run.process.readAllStandardError());
        QStringList loaded;
        // Captures the library name, such as qico, from each loaded-library line under an
        // imageformats folder.
        const QRegularExpression plugin("/imageformats/lib(\\w+)\\.so\" loaded library");
        for (auto match = plugin.globalMatch(log); match.hasNext();)
            loaded << match.next().captured(1);
        // The icon plug-in must be loaded, and every other name found must be qico or qsvg.
        QVERIFY2(loaded.contains("qico"), qPrintable(loaded.join(' ')));
        for (const QString& name : loaded)
            QVERIFY2(name == "qico" || name == "qsvg", qPrintable(loaded.join(' ')));
    }

    void unknownArgumentIsIgnored() {
        QTemporaryDir home;
        Run run(home.path());
        // The extra option is passed after the program's path, so the launcher hands it on to
        // VestrelZR4.
        run.process.start(binary("zr4emu-run"),
                          {run.logPath(), binary("VestrelZR4"), "--no-such-option"});
        QVERIFY2(run.waitForLine("restore data for mac", 2), qPrintable(run.out));
        run.stop();
        // Start-up must still complete, and the option's name must not be echoed to standard
        // output.
        QVERIFY(!run.out.contains("no-such-option"));
    }
};

// The test itself needs no widgets; the program under test runs in its own process.
QTEST_GUILESS_MAIN(EndToEndTest)
#include "test_end_to_end.moc"
