// Start-up of the real MainWindow on the emulated ZR4: the stored "config.ini"
// read back onto the controls and the device, and the failures that end it.
#include "support/main_window_test_case.h" // before Qt

#include "gui/core/errors.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "main_window.h"

#include "support/capture_output.h"

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace vestrel;
namespace emu = vestrel::zr4emu;
using vestrel::test::initialFile;
using vestrel::test::lines;
using vestrel::test::micOff;
using vestrel::test::micVolume;
using vestrel::test::muteOff;
using vestrel::test::padOff;
using vestrel::test::phantomOff;
using vestrel::test::setRequests;
using vestrel::test::speakerVolume;
using vestrel::test::stateFile;
using vestrel::test::writeState;

// Each slot writes the stored file with writeState, then starts a window through start() or
// constructs MainWindow directly, and checks the controls, the requests logged by the emulated
// device and the file left behind. Slots that drop the fixture's device put a new one on the same
// bus before they return.
class MainWindowRestoreTest : public test::MainWindowTestCase {
    Q_OBJECT
private slots:
    // The stored file at start-up, by the reading rules.
    void restoreRules_data() {
        // Each row gives the stored file. It also gives the microphone knob value and label text
        // expected after start-up, and one line the rewritten file must contain.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("mic");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QByteArray>("fileHolds");
        // Keys match whatever their case, and the readout is half the knob value: 10 shows as
        // 5.0db.
        QTest::newRow("upper case") << QByteArray("[DEFAULT]\nMICVOLUME = 10\n") << 10 << "5.0db"
                                    << QByteArray("micvolume = 10\n");
        QTest::newRow("colon") << QByteArray("[DEFAULT]\nmicVolume: 10\n") << 10 << "5.0db"
                               << QByteArray("micvolume = 10\n");
        QTest::newRow("no blanks") << QByteArray("[DEFAULT]\nmicvolume=10\n") << 10 << "5.0db"
                                   << QByteArray("micvolume = 10\n");
        // Only the DEFAULT section is read, so this entry is ignored, the knob keeps 0 and 0 is
        // written back.
        QTest::newRow("other section") << QByteArray("[mic]\nmicvolume = 10\n") << 0 << "0.0db"
                                       << QByteArray("micvolume = 0\n");
        // Values above 100 are clamped on restore, and the clamped 100 (50.0db) is what gets
        // stored, not 150.
        QTest::newRow("150 clamped") << QByteArray("[DEFAULT]\nmicvolume = 150\n") << 100
                                     << "50.0db" << QByteArray("micvolume = 100\n");
        // Lone carriage returns end lines as well; the rewritten file uses newlines, as fileHolds
        // shows.
        QTest::newRow("carriage returns alone")
            << QByteArray("[DEFAULT]\rmicvolume = 10\rmic20db = 1\r") << 10 << "5.0db"
            << QByteArray("mic20db = 1\n");
        QTest::newRow("micint 2 kept")
            << QByteArray("[DEFAULT]\nmicint = 2\n") << 0 << "0.0db" << QByteArray("micint = 2\n");
        // An unreadable value is skipped with a stderr message naming its key and value, while
        // later entries such as mic20db still apply.
        QTest::newRow("bad value skipped")
            << QByteArray("[DEFAULT]\nmicvolume = ten\nmic20db = 1\n") << 0 << "0.0db"
            << QByteArray("mic20db = 1\n");
    }
    void restoreRules() {
        QFETCH(QByteArray, file);
        QFETCH(int, mic);
        QFETCH(QString, readout);
        QFETCH(QByteArray, fileHolds);
        writeState(file);
        // Stderr is captured before start() so that messages printed during the restore are
        // caught.
        test::CaptureOutput err(STDERR_FILENO);
        start();
        QCOMPARE(window->micKnob->value, mic);
        QCOMPARE(window->microphoneLabel->text(), readout);
        QVERIFY2(stateFile().contains(fileHolds), stateFile().constData());
        // Only the row storing micint = 2 checks that the INT button label shows it.
        if (file.contains("micint = 2"))
            QCOMPARE(window->mic_intr_button->text(), QStringLiteral("INT"));
        const QString errors = err.text();
        // The bad-value row must report both key and value; every other row must print nothing
        // naming config.ini.
        if (QTest::currentDataTag() == QByteArray("bad value skipped"))
            QVERIFY2(errors.contains("micvolume") && errors.contains("ten"), qPrintable(errors));
        else
            QVERIFY2(!errors.contains("config.ini"), qPrintable(errors));
    }

    void onlyMicVolumeStored() {
        writeState("[DEFAULT]\nmicvolume = 10\n");
        start();
        // The first restore touched the microphone only; its handler wrote all seven.
        QCOMPARE(setRequests(*device).mid(0, 2), (QStringList{micVolume(10), micVolume(10)}));
        // Entries the file did not store take the initial file's values, so the rewritten file
        // differs from initialFile in micvolume alone.
        QCOMPARE(stateFile(), QByteArray(initialFile).replace("micvolume = 0", "micvolume = 10"));
    }

    // A stored DIM comes back dimmed from the user's level, on every restart.
    void dimAcrossRestarts_data() {
        QTest::addColumn<int>("dim");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("released");
        // With DIM on, the stored -30 shows as -50 and releasing DIM returns to -30; with DIM off
        // the knob stays at -30 and a click dims to -50.
        QTest::newRow("dim on") << 1 << -50 << -30;
        QTest::newRow("dim off") << 0 << -30 << -30;
    }
    void dimAcrossRestarts() {
        QFETCH(int, dim);
        QFETCH(int, level);
        QFETCH(int, released);
        writeState("[DEFAULT]\nspeakervolume = -30\ndimstatus = " + QByteArray::number(dim) + "\n");
        // Three starts in a row check that the dimmed -50 is never stored as the user's level: the
        // file keeps -30 each time, so no restart dims further.
        for (int run = 0; run < 3; ++run) {
            start();
            QCOMPARE(window->speaker_knob->value, level);
            QCOMPARE(window->DIM_button->value, dim);
            // The device holds 100 + level in the first byte: -50 gives {50, 0}, and -30 gives
            // {70, 0}.
            QCOMPARE(device->current(3, 0x0200), (emu::Bytes{std::uint8_t(100 + level), 0}));
            QVERIFY(stateFile().contains("speakervolume = -30\n"));
            // The window is destroyed so that the next run starts from the stored file alone.
            window.reset();
        }
        start();
        device->clearLog();
        // Clicking DIM releases it when it was restored on, which sends speakerVolume(70) for -30.
        QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        if (dim) {
            QCOMPARE(window->speaker_knob->value, released);
            QCOMPARE(setRequests(*device), QStringList{speakerVolume(100 + released)});
        } else {
            QCOMPARE(window->speaker_knob->value, -50);
        }
    }

    // A stored DIM of 0 without a stored level: the first restore releases DIM
    // with no level to return to, which leaves the level and sends nothing.
    void releasingDimWithoutRememberedLevel() {
        writeState("[DEFAULT]\ndimstatus = 0\n");
        start();
        // The knob stays at -80, which is sent as speakerVolume(20), since 100 + -80 = 20.
        QCOMPARE(window->speaker_knob->value, -80);
        // Exactly the seven requests listed arrive, with none added by releasing DIM.
        QCOMPARE(setRequests(*device),
                 (QStringList{micVolume(0), micOff, padOff, phantomOff, speakerVolume(20), muteOff,
                              speakerVolume(20)}));
        // With no level stored, the file written back is the initial one, unchanged.
        QCOMPARE(stateFile(), initialFile);
    }

    // A restore cut short by a failing request leaves every stored value in the
    // file: entries already applied as their controls hold them (after the
    // clamps), the others as they were read.
    void restoreCutShortKeepsStoredValues_data() {
        QTest::addColumn<int>("storedMic");
        QTest::addColumn<int>("value"); // -1: any
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("timesOut");
        // The value and index pick the request that fails; a value of -1 becomes std::nullopt
        // below, so any value at that index fails.
        QTest::newRow("mic volume stalls") << 40 << 0x0201 << 0x0700 << false;
        QTest::newRow("INT stalls") << 40 << -1 << 0x6400 << false;
        // A stored 150 is applied as 100 before the later INT request stalls, so the file must
        // hold 100.
        QTest::newRow("INT stalls, mic clamped") << 150 << -1 << 0x6400 << false;
        QTest::newRow("pad stalls") << 40 << -1 << 0x5A00 << false;
        QTest::newRow("48V stalls") << 40 << -1 << 0x5B00 << false;
        QTest::newRow("speaker volume stalls") << 40 << 0x0200 << 0x0300 << false;
        QTest::newRow("mute stalls") << 40 << 0x0100 << 0x0300 << false;
        // The same 48V request gives no reply instead of stalling, which must also end start-up
        // with UsbError.
        QTest::newRow("48V times out") << 40 << -1 << 0x5B00 << true;
    }
    void restoreCutShortKeepsStoredValues() {
        QFETCH(int, storedMic);
        QFETCH(int, value);
        QFETCH(int, index);
        QFETCH(bool, timesOut);
        const panel_state::Values stored{storedMic, 1, 1, 1, -30, 1, 1};
        writeState(panel_state::iniText(stored));
        device->fail({0x21, 0x01, value < 0 ? std::nullopt : std::optional<std::uint16_t>(value),
                      std::uint16_t(index)},
                     timesOut ? emu::Fault::NoReply : emu::Fault::Stall);
        {
            // The guard swaps in a device without the fault however this block ends, including
            // when QVERIFY_THROWS_EXCEPTION fails and returns.
            const auto replace = qScopeGuard([&] {
                device.reset();
                device = std::make_unique<emu::Device>(*bus); // a device without the fault
            });
            QVERIFY_THROWS_EXCEPTION(UsbError, MainWindow());
        }
        panel_state::Values expected = stored;
        // Only the mic entry may differ from what was stored: 150 is kept as 100, and 40 stays 40.
        expected[panel_state::MicVolume] = std::min(storedMic, 100);
        QCOMPARE(stateFile(), panel_state::iniText(expected));
        // The next start restores the whole stored state.
        start();
        QCOMPARE(window->micKnob->value, expected[panel_state::MicVolume]);
        QCOMPARE(window->Button_48V->value, 1);
        QCOMPARE(window->mute_button->value, 1);
        QCOMPARE(window->DIM_button->value, 1);
        QCOMPARE(stateFile(), panel_state::iniText(expected));
    }

    // Junk in the stored file: ten lines name the first problems, one counts
    // the rest; the values that can be read still apply.
    void manyProblemLinesAreCapped() {
        QByteArray file = "[DEFAULT]\n";
        for (int i = 0; i < 40; ++i)
            file += "junk line " + QByteArray::number(i) + "\n";
        writeState(file + "mic48v = 1\n");
        test::CaptureOutput err(STDERR_FILENO);
        start();
        const QStringList errors = lines(err.text());
        QCOMPARE(errors.size(), 11);
        QCOMPARE(errors[0], QStringLiteral("config.ini: line 2 ignored: junk line 0"));
        QCOMPARE(errors[10], QStringLiteral("config.ini: 30 more problem lines not shown"));
        // The readable mic48v entry after the junk still applies.
        QCOMPARE(window->Button_48V->value, 1);
    }

    void failingRequestDuringRestoreEndsStartup_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        // Each row stalls the one request its single stored entry makes, and the stall appears as
        // LIBUSB_ERROR_PIPE in the UsbError text.
        QTest::newRow("gain") << QByteArray("[DEFAULT]\nmicvolume = 10\n") << 0x0201 << 0x0700
                              << "Cannot set the microphone gain: the ZR4 refused the request "
                                 "(LIBUSB_ERROR_PIPE)";
        QTest::newRow("20dB") << QByteArray("[DEFAULT]\nmic20db = 1\n") << 0x0101 << 0x5A00
                              << "Cannot set 20dB: the ZR4 refused the request "
                                 "(LIBUSB_ERROR_PIPE)";
    }

    void failingRequestDuringRestoreEndsStartup() {
        QFETCH(QByteArray, state);
        QFETCH(int, value);
        QFETCH(int, index);
        QFETCH(QString, message);
        writeState(state);
        // The fixture's device is released and a failing one made on the same bus; a plain device
        // replaces it at the end for later slots.
        device.reset();
        auto failing = std::make_unique<emu::Device>(*bus);
        failing->fail({0x21, 0x01, std::uint16_t(value), std::uint16_t(index)}, emu::Fault::Stall);
        try {
            // Construction must throw, because reaching QFAIL means the restore went on.
            MainWindow w;
            QFAIL("started although the restore failed");
        } catch (const UsbError& e) {
            QCOMPARE(QString(e.what()), message);
        }
        // The shared cell does not point at the failed window's button.
        QVERIFY(!G_MONITOR_MUTE_BUTTON[0]);
        failing.reset();
        device = std::make_unique<emu::Device>(*bus);
    }

    void noDeviceEndsStartup() {
        device.reset();
        try {
            MainWindow w;
            QFAIL("constructed without a device");
        } catch (const DeviceNotFound& e) {
            QCOMPARE(QString(e.what()), QStringLiteral("Device not found"));
        }
        // A start-up that finds no device creates no state folder.
        QVERIFY(!QDir(panel_state::stateFolder()).exists());
        device = std::make_unique<emu::Device>(*bus);
    }
};

// QTEST_MAIN supplies main, which runs each private slot once per row of its _data slot.
QTEST_MAIN(MainWindowRestoreTest)
#include "test_main_window_restore.moc"
