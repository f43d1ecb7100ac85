/*
 * Tests startup in two ways. A child probe started on an offscreen screen of a given size prints
 * the scale it chose and the font DPI, and PanelLock is made to compete for a lock file under a
 * temporary XDG_DATA_HOME. chooseDisplayScale is also called directly with an empty size. Each
 * lock test points XDG_DATA_HOME at its own fresh folder before any lock exists, so the lock lands
 * at that folder's Vestrel/panel.lock.
 */
#include "startup.h"

#include "gui/core/errors.h"
#include "support/program_output.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vestrel;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // The primary screen is an offscreen screen of the given size; the probe
    // runs the real choice on it.
    void displayScaleOnScreens_data() {
        // The rows set the thresholds. 4K needs width ≥ 3840 and height ≥ 2160, so 3840x2159 and
        // 3839x2160 fall to 2K. 2K needs ≥ 2560 by ≥ 1440, so 3840x1200 is standard despite its 4K
        // width.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("line");
        const QString k4 = "4K display detected. QT_SCALE_FACTOR set to 2.";
        const QString k2 = "2K display detected. QT_SCALE_FACTOR set to 1.5.";
        const QString std = "Standard display detected. QT_SCALE_FACTOR set to 1.";
        QTest::newRow("3840x2160") << 3840 << 2160 << "2" << k4;
        QTest::newRow("3840x2159") << 3840 << 2159 << "1.5" << k2;
        QTest::newRow("3839x2160") << 3839 << 2160 << "1.5" << k2;
        QTest::newRow("2560x1440") << 2560 << 1440 << "1.5" << k2;
        QTest::newRow("3840x1440") << 3840 << 1440 << "1.5" << k2;
        QTest::newRow("2559x1440") << 2559 << 1440 << "1" << std;
        QTest::newRow("2560x1439") << 2560 << 1439 << "1" << std;
        QTest::newRow("3840x1200") << 3840 << 1200 << "1" << std;
        QTest::newRow("800x600") << 800 << 600 << "1" << std;
    }
    void displayScaleOnScreens() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, factor);
        QFETCH(QString, line);
        QTemporaryDir dir;
        const QString config = dir.filePath("screens.json");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One screen at the origin at 96 DPI and pixel ratio 1; %1 and %2 take the row's width and
        // height.
        file.write(QStringLiteral(R"({"screens":[{"name":"s","x":0,"y":0,"width":%1,"height":%2,)"
                                  R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        // Closed before the probe starts, so the probe reads the whole file.
        file.close();
        QProcess probe;
        test::ProgramOutput output(probe);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing both keeps the test's own environment from handing the probe a preset value;
        // the expected lines must come from the probe's own choice.
        env.remove("QT_SCALE_FACTOR");
        env.remove("QT_FONT_DPI");
        probe.setProcessEnvironment(env);
        // The probe binary sits beside the test executable and gets the offscreen platform with
        // this screen file.
        probe.start(QCoreApplication::applicationDirPath() + "/display_scale_probe",
                    {"-platform", "offscreen:configfile=" + config});
        // Waits up to 20 seconds for the probe to finish.
        QVERIFY(output.waitForEnd(20000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(output.out).split('\n');
        QCOMPARE(lines.value(0), line);
        QCOMPARE(lines.value(1), "QT_SCALE_FACTOR=" + factor);
        QCOMPARE(lines.value(2), QStringLiteral("QT_FONT_DPI=96"));
    }

    // One holder at a time, in this process as in another; the lock goes with
    // its holder and touches nothing else in the folder.
    void panelLockHasOneHolder() {
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        {
            // The inner block releases first, so the third lock below must succeed.
            PanelLock first;
            try {
                PanelLock second;
                QFAIL("a second holder got the lock");
            } catch (const Error& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains("already running"), e.what());
            }
        }
        PanelLock again;
        // With "again" still held, the Vestrel folder contains panel.lock and no other file,
        // hidden ones included.
        QCOMPARE(QDir(data.path() + "/Vestrel").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"panel.lock"});
    }

    void panelLockWithoutFolderFails() {
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // A plain file at the Vestrel path stops the folder from being made, and the error must
        // name that path.
        QFile blocker(data.path() + "/Vestrel");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            PanelLock lock;
            QFAIL("locked without a folder");
        } catch (const Error& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(data.path() + "/Vestrel"), e.what());
        }
    }

    // A link standing at "panel.lock" is not followed: no file appears at its
    // target and an existing one is not touched.
    void panelLockIsNoLink_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("dangling link") << false;
        QTest::newRow("link to a file") << true;
    }
    void panelLockIsNoLink() {
        QFETCH(bool, targetExists);
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QVERIFY(QDir().mkpath(data.path() + "/Vestrel"));
        const QString target = data.path() + "/outside";
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const QString lockPath = data.path() + "/Vestrel/panel.lock";
        // Makes a symbolic link at the lock path; it dangles when the target file was not created.
        QVERIFY(QFile::link(target, lockPath));
        try {
            PanelLock lock;
            QFAIL("locked through a link");
        } catch (const Error& e) {
            // The message is "cannot open <lock path>: " followed by the reason.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith("cannot open " + lockPath + ": "),
                     e.what());
        }
        // The link itself is left in place, and its target is neither created nor rewritten.
        QCOMPARE(QFileInfo(lockPath).symLinkTarget(), target);
        QFile file(target);
        if (targetExists) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        } else {
            QVERIFY(!file.exists());
        }
    }

    void noScreenSizeIsStandard() {
        // An empty QSize counts as a standard display, with factor "1".
        QCOMPARE(chooseDisplayScale(QSize()).scaleFactor, QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "test_startup.moc"
