// The real MainWindow on the emulated ZR4: what the device receives, what the
// panel shows and what "config.ini" holds.
#include "support/emulated_main_window.h" // before Qt

#include "ControlZR4Endpoint0.h"
#include "gui/core/errors.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "gui/uis/windows/main_window/setup_main_window.h"
#include "gui/uis/windows/main_window/trayIcon.h"
#include "gui/widgets/py_grips/py_grips.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_column/py_left_button.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "main_window.h"

#include "support/chrome_host.h"
#include "support/capture_output.h"
#include "support/drive_time.h"
#include "support/small_disk.h"
#include "support/state_folder_events.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace vestrel;
namespace emu = vestrel::zr4emu;
using vestrel::test::finish;
using vestrel::test::setRequests;
using vestrel::test::StateFolderEvents;

namespace {

// Splits captured output into lines and drops empty pieces, so a trailing newline or a blank line
// never adds an entry to the list being compared.
QStringList lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}

QByteArray stateFile() {
    return panel_state::readStateFile().value_or("<none>");
}

// Writes a state file before start-up. The folder is created first because init() removes it for
// every test, and Truncate drops any earlier content so only the given bytes remain.
void writeState(const QByteArray& text) {
    QDir().mkpath(panel_state::stateFolder());
    QFile file(panel_state::stateFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Formats the expected gain request: the low byte comes first and then the high byte, each as two
// zero-padded hex digits, upper-cased. For v = 300 (0x12C) the payload is "2C 01".
QString micVolume(int v) {
    return QStringLiteral("21 01 01 02 00 07 02 00 | %1 %2")
        .arg(v & 0xff, 2, 16, QChar('0'))
        .arg((v >> 8) & 0xff, 2, 16, QChar('0'))
        .toUpper();
}
// Formats the expected speaker request: one two-digit hex byte followed by a fixed 00. There is no
// masking, so v must stay within 0..255; 65 gives "41 00".
QString speakerVolume(int v) {
    return QStringLiteral("21 01 00 02 00 03 02 00 | %1 00").arg(v, 2, 16, QChar('0')).toUpper();
}
// Fixed request texts in the form setRequests produces, compared against the device log; each pair
// differs only where the on and off states differ.
const QString micOff = "21 01 01 00 00 64 01 00 | 00";
const QString micOn = "21 01 01 01 00 64 01 00 | 00";
const QString padOff = "21 01 01 00 00 5A 01 00 | 00";
const QString padOn = "21 01 01 01 00 5A 01 00 | 00";
const QString phantomOff = "21 01 01 00 00 5B 01 00 | 00";
const QString muteOff = "21 01 00 01 00 03 01 00 | 00";
const QString muteOn = "21 01 00 01 00 03 01 00 | 01";

// The file's identity and last change: equal only if it was left alone.
QByteArray fileStamp() {
    // Zero-initialised so that no stale fields survive when stat fails.
    struct stat info {};
    if (::stat(QFile::encodeName(panel_state::stateFilePath()).constData(), &info) != 0)
        return "<none>";
    // Inode plus nanosecond modification time. A rename of a new file over the old one changes the
    // inode, and a write into the file changes the time; either way the stamp differs.
    return QByteArray::number(qulonglong(info.st_ino)) + ' ' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

// What a panel handler that replaced itself could still reach once it had.
std::weak_ptr<int> replacedHandlerToken;
// Set by the self-replacing handler while it runs and read by the test once the change that fired
// it has returned.
bool tokenAliveAfterReplace = false;

// Installs a handler that, when run, puts a counting one in its place and then
// notes whether what it captured still lives.
template <typename... Args>
void installSelfReplacing(std::function<void(Args...)>& hook, int& laterCalls) {
    // The handler's captures and this local are the only owners of the token; once this function
    // returns, only the captured copy keeps it alive.
    auto token = std::make_shared<int>(1);
    // A weak reference lets the test see when the first handler's captures are destroyed, without
    // keeping them alive itself.
    replacedHandlerToken = token;
    tokenAliveAfterReplace = false;
    // Captures the hook by reference so the handler can assign over the very object that holds it.
    hook = [&hook, &laterCalls, token](Args...) {
        // This assignment destroys the running lambda's captures, token included, unless the
        // caller runs a copy. So the check below finds the token alive only when the window
        // invoked a copy of the hook.
        hook = [&laterCalls](Args...) { ++laterCalls; };
        // Only globals from here on: the captures belong to the old handler.
        tokenAliveAfterReplace = !replacedHandlerToken.expired();
    };
}

// The file a first start leaves behind: seven keys under [DEFAULT], every flag 0, speaker at -80,
// ending with a blank line. Several tests expect it byte for byte.
const QByteArray initialFile = "[DEFAULT]\nmicvolume = 0\nmicint = 0\nmic20db = 0\nmic48v = 0\n"
                               "speakervolume = -80\nmutestatus = 0\ndimstatus = 0\n\n";

} // namespace

// Each slot starts from an empty state folder and a cleared request log (init), and ends with its
// window destroyed (cleanup), so a test sees only the requests and file writes it caused itself.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The emulated device is plugged in once for the whole run; an empty failure text means
        // the plug-in worked.
        const QString failure = session.plugIn();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    void init() {
        // With the folder removed, every start is a first start unless the test writes a state
        // file beforehand.
        QDir(panel_state::stateFolder()).removeRecursively();
        device->clearLog();
    }
    // Destroying the window after each slot means the next start() builds and restores a fresh
    // one.
    void cleanup() { window.reset(); }
    void cleanupTestCase() { session.stop(); }

    void firstStart() {
        test::CaptureOutput out(STDOUT_FILENO);
        start();
        const QStringList printed = lines(out.text());
        // Other printed lines are ignored; only the order restore, store, restore among these
        // three lines is checked.
        const QStringList order = {"restore data for mac", "store data for mac",
                                   "restore data for mac"};
        QStringList seen;
        for (const QString& line : printed)
            if (order.contains(line))
                seen << line;
        QCOMPARE(seen, order);
        QCOMPARE(stateFile(), initialFile);
        // The seven requests of a first start, with the speaker volume sent twice. Speaker 20
        // corresponds to the knob value of -80 checked below, since the request carries the knob
        // value plus 100.
        QCOMPARE(setRequests(*device),
                 (QStringList{micVolume(0), micOff, padOff, phantomOff, speakerVolume(20), muteOff,
                              speakerVolume(20)}));
        QVERIFY(window->isVisible());
        QCOMPARE(window->microphoneLabel->text(), QStringLiteral("0.0db"));
        QCOMPARE(window->mic_intr_button->text(), QStringLiteral("MIC"));
        QCOMPARE(window->speaker_knob->value, -80);
        // After start-up the remembered headphone value equals the knob's value.
        QCOMPARE(window->oldhedphoneValue, std::optional<int>(-80));
    }

    void panelPage() {
        start();
        // The window title ends in a space, while the title bar label carries the full name.
        QCOMPARE(window->windowTitle(), QStringLiteral("Vestrel "));
        QCOMPARE(window->ui.title_bar->title_label->text(), QStringLiteral("Vestrel Audio Mixer"));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window->inputLable->text(), QStringLiteral("Input"));
        QCOMPARE(window->inputLable->objectName(), QStringLiteral("stripTitle"));
        QCOMPARE(window->microphoneLabel->objectName(), QStringLiteral("gainValueLabel"));
        QCOMPARE(window->micKnob->size(), QSize(48, 48));
        QCOMPARE(window->speaker_knob->size(), QSize(150, 150));
        // The three input toggles share one fixed size.
        for (PyPushButton* b : {window->mic_intr_button, window->Button_20db, window->Button_48V})
            QCOMPARE(b->size(), QSize(32, 18));
        QCOMPARE(window->mute_button->text(), QStringLiteral("MUTE"));
        QCOMPARE(window->DIM_button->text(), QStringLiteral("DIM"));
        QVERIFY(window->mute_button->minimumWidth() == 80 &&
                window->mute_button->minimumHeight() == 40);
        // The shared global cell points at this window's mute button;
        // failingRequestDuringRestoreEndsStartup checks that it is emptied when start-up fails.
        QCOMPARE(G_MONITOR_MUTE_BUTTON[0], window->mute_button);
        QCOMPARE(window->ui.load_pages->pages->currentWidget(), window->ui.load_pages->page_1);
        QCOMPARE(window->ui.right_column->menus->currentWidget(), window->ui.right_column->menu_1);
        QVERIFY(window->ui.load_pages->page_1->isAncestorOf(window->speaker_knob));
        // The input column sits left of the speaker knob, the buttons below it.
        const QPoint mic = window->micKnob->mapTo(window.get(), QPoint());
        const QPoint speaker = window->speaker_knob->mapTo(window.get(), QPoint());
        const QPoint mute = window->mute_button->mapTo(window.get(), QPoint());
        QVERIFY(mic.x() < speaker.x());
        QVERIFY(mute.y() > speaker.y());
        // No button came from the description tables.
        QVERIFY(!window->findChild<QPushButton*>("btn_home"));
        QVERIFY(!window->findChild<QPushButton*>("btn_top_settings"));
    }

    // The readout is half the sent value, with one decimal and "db": 7 gives 3.5db and 100 gives
    // 50.0db. Values outside 0..100 are clamped before sending: 150 becomes 100 and -5 becomes 0.
    // The pad row shows that the 20dB switch changes neither the sent value nor the readout.
    void micKnob_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("readout");
        QTest::newRow("0") << 0 << false << 0 << "0.0db";
        QTest::newRow("7") << 7 << false << 7 << "3.5db";
        QTest::newRow("100") << 100 << false << 100 << "50.0db";
        QTest::newRow("7 with pad") << 7 << true << 7 << "3.5db";
        QTest::newRow("150 clamped") << 150 << false << 100 << "50.0db";
        QTest::newRow("-5 clamped") << -5 << false << 0 << "0.0db";
    }
    void micKnob() {
        QFETCH(int, set);
        QFETCH(bool, pad);
        QFETCH(int, sent);
        QFETCH(QString, readout);
        start();
        // The pad is set before the log is cleared, so its own request is not counted.
        window->Button_20db->set_value(pad ? 1 : 0);
        device->clearLog();
        window->micKnob->set_value(set);
        // A single knob change gives exactly one request, carrying the clamped value.
        QCOMPARE(setRequests(*device), QStringList{micVolume(sent)});
        QCOMPARE(window->microphoneLabel->text(), readout);
        // The file holds the clamped value, not the one that was asked for.
        QVERIFY(stateFile().contains("micvolume = " + QByteArray::number(sent) + "\n"));
        QVERIFY(stateFile().contains(pad ? "mic20db = 1\n" : "mic20db = 0\n"));
    }

    // The sent byte is the knob value plus 100, with values below -80 clamped to -80: -35 gives
    // 65, and -100 gives -80, which gives 20.
    void speakerKnob_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("sent");
        QTest::newRow("-80") << -80 << 20;
        QTest::newRow("-35") << -35 << 65;
        QTest::newRow("0") << 0 << 100;
        QTest::newRow("-100 clamped") << -100 << 20;
    }
    void speakerKnob() {
        QFETCH(int, set);
        QFETCH(int, sent);
        start();
        device->clearLog();
        window->speaker_knob->set_value(set);
        QCOMPARE(setRequests(*device), QStringList{speakerVolume(sent)});
        // The file stores the sent value minus 100, which is the knob value after the clamp: for
        // the -100 row, -80.
        QVERIFY(stateFile().contains("speakervolume = " + QByteArray::number(sent - 100) + "\n"));
    }

    // User presses, through Qt's events.
    void buttonsByClicks() {
        start();
        device->clearLog();
        // Each click toggles the button; its text alternates between INT and MIC, and the file
        // follows at once.
        QTest::mouseClick(window->mic_intr_button, Qt::LeftButton);
        QCOMPARE(window->mic_intr_button->text(), QStringLiteral("INT"));
        QVERIFY(stateFile().contains("micint = 1\n"));
        QTest::mouseClick(window->mic_intr_button, Qt::LeftButton);
        QCOMPARE(window->mic_intr_button->text(), QStringLiteral("MIC"));
        QTest::mouseClick(window->Button_20db, Qt::LeftButton);
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        // Four requests in click order, one for each press: INT on, INT off, pad on, mute on.
        QCOMPARE(setRequests(*device), (QStringList{micOn, micOff, padOn, muteOn}));
        QVERIFY(stateFile().contains("mic20db = 1\n"));
        QVERIFY(stateFile().contains("mutestatus = 1\n"));
    }

    // The window's own handlers are run through a copy, like every other hook:
    // one may install another in its place while it runs, and what it captured
    // lives until it returns; the next change runs the new one.
    void windowHandlerMayReplaceItself_data() {
        // One row for each hook member of the window, named after that member and selected by
        // string below.
        QTest::addColumn<QString>("hook");
        for (const char* hook :
             {"storeDataForMac", "micVolchange", "mic_intr_switch", "set20db", "set48V",
              "speakerVollumChangeed", "mutesend2Driver", "DIMSet", "exitApplication"})
            QTest::newRow(hook) << hook;
    }
    void windowHandlerMayReplaceItself() {
        QFETCH(QString, hook);
        start();
        MainWindow& w = *window;
        // Counts calls to the counting replacement that the first handler installs.
        int laterCalls = 0;
        std::function<void()> fire;
        // Generic over the handler type, because the knob hooks need not share one signature. fire
        // steps the knob by one so that each call produces a change.
        const auto knob = [&](auto& handler, PyKnob* k) {
            installSelfReplacing(handler, laterCalls);
            fire = [k] { k->set_value(k->value + 1); };
        };
        const auto button = [&](std::function<void(bool)>& handler, PyPushButton* b) {
            installSelfReplacing(handler, laterCalls);
            // Toggles the button between 0 and 1, so each fire runs the hook.
            fire = [b] { b->set_value(b->value ? 0 : 1); };
        };
        if (hook == "storeDataForMac")
            knob(w.storeDataForMac, w.micKnob);
        else if (hook == "micVolchange")
            knob(w.micVolchange, w.micKnob);
        else if (hook == "speakerVollumChangeed")
            knob(w.speakerVollumChangeed, w.speaker_knob);
        else if (hook == "mic_intr_switch")
            button(w.mic_intr_switch, w.mic_intr_button);
        else if (hook == "set20db")
            button(w.set20db, w.Button_20db);
        else if (hook == "set48V")
            button(w.set48V, w.Button_48V);
        else if (hook == "mutesend2Driver")
            button(w.mutesend2Driver, w.mute_button);
        else if (hook == "DIMSet")
            button(w.DIMSet, w.DIM_button);
        else {
            // exitApplication takes a status, so it goes through the same template. trayExit is
            // what fires it.
            installSelfReplacing(w.exitApplication, laterCalls);
            fire = [&w] { w.trayExit(); };
        }
        // The first fire runs the self-replacing handler, which swaps in the counter while it is
        // still executing.
        fire();
        // The token is still alive while the first handler runs, which shows that the window
        // called a copy and not the stored hook itself.
        QVERIFY(tokenAliveAfterReplace);
        // Once the copy is gone, nothing owns the token, because the replacement captures only the
        // counter.
        QVERIFY(replacedHandlerToken.expired());
        // The replacement is not run during the change that installed it.
        QCOMPARE(laterCalls, 0);
        fire();
        // The next change runs the new handler exactly once.
        QCOMPARE(laterCalls, 1);
    }

    // The panel does not skip repeated values: each identical set_value still sends its request.
    void sameValueTwiceSendsTwice() {
        start();
        device->clearLog();
        window->micKnob->set_value(7);
        window->micKnob->set_value(7);
        window->mute_button->set_value(0);
        window->mute_button->set_value(0);
        QCOMPARE(setRequests(*device), (QStringList{micVolume(7), micVolume(7), muteOff, muteOff}));
    }

    // DIM by user presses; while dimmed the file keeps the level DIM returns to.
    void dim_data() {
        // The dimmed knob is the level minus 20, clamped at -80, and it is sent as knob plus 100.
        // -30 dims to -50 (sent 50); -75 would go to -95, is clamped to -80 (sent 20) and on
        // release returns to -75 (sent 25).
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("dimmedSent");
        QTest::addColumn<int>("releasedSent");
        QTest::newRow("-30") << -30 << 50 << 70;
        QTest::newRow("-75 clamps at -80") << -75 << 20 << 25;
        QTest::newRow("-80 stays") << -80 << 20 << 20;
    }
    void dim() {
        QFETCH(int, level);
        QFETCH(int, dimmedSent);
        QFETCH(int, releasedSent);
        start();
        window->speaker_knob->set_value(level);
        device->clearLog();
        int stores = 0;
        // The original hook is copied before the wrapper is installed, so the wrapper calls the
        // real store rather than itself.
        const auto store = window->storeDataForMac;
        window->storeDataForMac = [&] {
            ++stores;
            store();
        };
        QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        // One DIM press stores the state twice.
        QCOMPARE(stores, 2);
        QCOMPARE(setRequests(*device), QStringList{speakerVolume(dimmedSent)});
        QCOMPARE(window->speaker_knob->value, dimmedSent - 100);
        // While dimmed, the file keeps the undimmed level rather than the knob's dimmed value.
        QVERIFY(stateFile().contains("speakervolume = " + QByteArray::number(level) + "\n"));
        QVERIFY(stateFile().contains("dimstatus = 1\n"));
        device->clearLog();
        QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        QCOMPARE(setRequests(*device), QStringList{speakerVolume(releasedSent)});
        QCOMPARE(window->speaker_knob->value, level);
        QVERIFY(stateFile().contains("dimstatus = 0\n"));
    }

    // Turning to -40 while dimmed sends 60, but the release returns to -30 (sent 70), so the turn
    // made under DIM is dropped.
    void turningWhileDimmedIsGivenUpOnRelease() {
        start();
        window->speaker_knob->set_value(-30);
        window->DIM_button->set_value(1);
        device->clearLog();
        window->speaker_knob->set_value(-40);
        window->DIM_button->set_value(0);
        QCOMPARE(setRequests(*device), (QStringList{speakerVolume(60), speakerVolume(70)}));
    }

    // The stored file at start-up, by the reading rules.
    void restoreRules_data() {
        // Reading rules under test: key case does not matter, ':' works as well as '=', blanks are
        // optional, and only [DEFAULT] counts. Lone carriage returns end lines, out-of-range
        // values are clamped, a micint of 2 is kept as it is, and an unreadable value is skipped
        // with a message.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("mic");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<QByteArray>("fileHolds");
        QTest::newRow("upper case") << QByteArray("[DEFAULT]\nMICVOLUME = 10\n") << 10 << "5.0db"
                                    << QByteArray("micvolume = 10\n");
        QTest::newRow("colon") << QByteArray("[DEFAULT]\nmicVolume: 10\n") << 10 << "5.0db"
                               << QByteArray("micvolume = 10\n");
        QTest::newRow("no blanks") << QByteArray("[DEFAULT]\nmicvolume=10\n") << 10 << "5.0db"
                                   << QByteArray("micvolume = 10\n");
        // A key in another section is ignored, so the microphone stays at 0 and the file is
        // written with 0.
        QTest::newRow("other section") << QByteArray("[mic]\nmicvolume = 10\n") << 0 << "0.0db"
                                       << QByteArray("micvolume = 0\n");
        QTest::newRow("150 clamped") << QByteArray("[DEFAULT]\nmicvolume = 150\n") << 100
                                     << "50.0db" << QByteArray("micvolume = 100\n");
        // With lone carriage returns, mic20db reaching the file shows that the lines after the
        // first one were read too.
        QTest::newRow("carriage returns alone")
            << QByteArray("[DEFAULT]\rmicvolume = 10\rmic20db = 1\r") << 10 << "5.0db"
            << QByteArray("mic20db = 1\n");
        // A stored 2 is written back unchanged, and the check below expects the button to show
        // INT.
        QTest::newRow("micint 2 kept")
            << QByteArray("[DEFAULT]\nmicint = 2\n") << 0 << "0.0db" << QByteArray("micint = 2\n");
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
        // Capture starts before start() so that messages printed during the restore are included.
        test::CaptureOutput err(STDERR_FILENO);
        start();
        QCOMPARE(window->micKnob->value, mic);
        QCOMPARE(window->microphoneLabel->text(), readout);
        QVERIFY2(stateFile().contains(fileHolds), stateFile().constData());
        if (file.contains("micint = 2"))
            QCOMPARE(window->mic_intr_button->text(), QStringLiteral("INT"));
        const QString errors = err.text();
        // The data tag selects the one row that must report the bad key and its value; every other
        // row must print no line naming config.ini.
        if (QTest::currentDataTag() == QByteArray("bad value skipped"))
            QVERIFY2(errors.contains("micvolume") && errors.contains("ten"), qPrintable(errors));
        else
            QVERIFY2(!errors.contains("config.ini"), qPrintable(errors));
    }

    // Only micvolume is stored: the first two requests are both the stored gain, and the file is
    // written with the other six keys at their initial values.
    void onlyMicVolumeStored() {
        writeState("[DEFAULT]\nmicvolume = 10\n");
        start();
        // The first restore touched the microphone only; its handler wrote all seven.
        QCOMPARE(setRequests(*device).mid(0, 2), (QStringList{micVolume(10), micVolume(10)}));
        QCOMPARE(stateFile(), QByteArray(initialFile).replace("micvolume = 0", "micvolume = 10"));
    }

    // A stored DIM comes back dimmed from the user's level, on every restart.
    void dimAcrossRestarts_data() {
        // With DIM on, the stored -30 comes back dimmed to -50 and is released to -30. With DIM
        // off, the knob shows -30 and a press dims it to -50.
        QTest::addColumn<int>("dim");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("released");
        QTest::newRow("dim on") << 1 << -50 << -30;
        QTest::newRow("dim off") << 0 << -30 << -30;
    }
    void dimAcrossRestarts() {
        QFETCH(int, dim);
        QFETCH(int, level);
        QFETCH(int, released);
        writeState("[DEFAULT]\nspeakervolume = -30\ndimstatus = " + QByteArray::number(dim) + "\n");
        // Three restarts in a row. The stored level must stay -30 each time instead of drifting to
        // the dimmed value, and the device must end each start at the knob value plus 100,
        // followed by a zero.
        for (int run = 0; run < 3; ++run) {
            start();
            QCOMPARE(window->speaker_knob->value, level);
            QCOMPARE(window->DIM_button->value, dim);
            QCOMPARE(device->current(3, 0x0200), (emu::Bytes{std::uint8_t(100 + level), 0}));
            QVERIFY(stateFile().contains("speakervolume = -30\n"));
            window.reset();
        }
        // A fourth start, then one DIM press from the restored state.
        start();
        device->clearLog();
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
        // Only dimstatus is stored, so the requests and the file match a first start.
        writeState("[DEFAULT]\ndimstatus = 0\n");
        start();
        QCOMPARE(window->speaker_knob->value, -80);
        QCOMPARE(setRequests(*device),
                 (QStringList{micVolume(0), micOff, padOff, phantomOff, speakerVolume(20), muteOff,
                              speakerVolume(20)}));
        QCOMPARE(stateFile(), initialFile);
    }

    // A failing request during use: one line on stderr, readout and file kept.
    void failingRequestDuringUse() {
        start();
        window->micKnob->set_value(10);
        const QByteArray before = stateFile();
        // From here on, the gain request stalls on the emulated device.
        device->fail({0x21, 0x01, 0x0201, 0x0700}, emu::Fault::Stall);
        test::CaptureOutput err(STDERR_FILENO);
        // A wheel event with a vertical angle delta of 120 (one notch) is expected to step the
        // knob from 10 to 11. The readout stays at 5.0db rather than 5.5db, and the file stays
        // unchanged, because the request failed.
        QWheelEvent wheel(QPointF(24, 24), window->micKnob->mapToGlobal(QPointF(24, 24)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->micKnob, &wheel);
        const QStringList errors = lines(err.text());
        QCOMPARE(errors.size(), 1);
        // The single stderr line carries the libusb error name.
        QVERIFY2(errors[0].contains("LIBUSB_ERROR_PIPE"), qPrintable(errors[0]));
        QCOMPARE(window->micKnob->value, 11);
        QCOMPARE(window->microphoneLabel->text(), QStringLiteral("5.0db"));
        QCOMPARE(stateFile(), before);
        QVERIFY(window->isVisible());
        // A programmatic change lets the failure through to its caller.
        QVERIFY_THROWS_EXCEPTION(UsbError, window->micKnob->set_value(12));
        // The window is dropped before the faulty device, and a new device is plugged onto the
        // same bus so that later tests do not inherit the fault.
        window.reset();
        device.reset();
        device = std::make_unique<emu::Device>(*bus); // a device without the fault
    }

    // The state file cannot be written: the request still went out, the
    // failure is one line on stderr and the panel goes on.
    void failingStoreDuringUse() {
        start();
        // A plain file put at the folder's path makes the state folder impossible to create or
        // write into.
        QDir(panel_state::stateFolder()).removeRecursively();
        QFile blocker(panel_state::stateFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        device->clearLog();
        // Held in a unique_ptr so the capture can end before the blocker is removed and the
        // results are compared.
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        const QStringList errors = lines(err->text());
        err.reset();
        // With the blocker gone, the next store can create the folder again; the second click
        // proves that storing resumes.
        QFile::remove(panel_state::stateFolder());
        QCOMPARE(setRequests(*device), QStringList{muteOn});
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(panel_state::stateFolder()), qPrintable(errors[0]));
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        QVERIFY(stateFile().contains("mutestatus = 0\n"));
    }

    // A restore cut short by a failing request leaves every stored value in the
    // file: entries already applied as their controls hold them (after the
    // clamps), the others as they were read.
    void restoreCutShortKeepsStoredValues_data() {
        // value -1 becomes nullopt below, which matches a request with any value; index picks the
        // request that fails.
        QTest::addColumn<int>("storedMic");
        QTest::addColumn<int>("value"); // -1: any
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("mic volume stalls") << 40 << 0x0201 << 0x0700 << false;
        QTest::newRow("INT stalls") << 40 << -1 << 0x6400 << false;
        QTest::newRow("INT stalls, mic clamped") << 150 << -1 << 0x6400 << false;
        QTest::newRow("pad stalls") << 40 << -1 << 0x5A00 << false;
        QTest::newRow("48V stalls") << 40 << -1 << 0x5B00 << false;
        QTest::newRow("speaker volume stalls") << 40 << 0x0200 << 0x0300 << false;
        QTest::newRow("mute stalls") << 40 << 0x0100 << 0x0300 << false;
        QTest::newRow("48V times out") << 40 << -1 << 0x5B00 << true;
    }
    void restoreCutShortKeepsStoredValues() {
        QFETCH(int, storedMic);
        QFETCH(int, value);
        QFETCH(int, index);
        QFETCH(bool, timesOut);
        // A state with every flag set and the speaker at -30; storedMic can exceed the gain's
        // 0..100 range.
        const panel_state::Values stored{storedMic, 1, 1, 1, -30, 1, 1};
        writeState(panel_state::iniText(stored));
        device->fail({0x21, 0x01, value < 0 ? std::nullopt : std::optional<std::uint16_t>(value),
                      std::uint16_t(index)},
                     timesOut ? emu::Fault::NoReply : emu::Fault::Stall);
        {
            // The scope guard swaps in a clean device even when the check below fails and returns
            // early.
            const auto replace = qScopeGuard([&] {
                device.reset();
                device = std::make_unique<emu::Device>(*bus); // a device without the fault
            });
            // Building the window directly throws during the restore, before any window is kept.
            QVERIFY_THROWS_EXCEPTION(UsbError, MainWindow());
        }
        panel_state::Values expected = stored;
        // The only difference from what was stored is the gain clamp: 150 becomes 100.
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

    // Start-up stores the whole state many times over. Only a store that
    // changes the file's bytes replaces it; the lines printed and the file
    // left behind are the same either way.
    void startupReplacesOnlyWhatChanges_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<int>("replacements");
        // Two canonical files written by iniText, the same except for the last value (dimstatus 0
        // or 1).
        const QByteArray full = panel_state::iniText({40, 1, 1, 1, -30, 1, 0});
        const QByteArray dimmed = panel_state::iniText({40, 1, 1, 1, -30, 1, 1});
        // Rows with 0 replacements already hold exactly the bytes a store writes. The other rows
        // differ only in form or in a clamped value, and are rewritten once into canonical form.
        QTest::newRow("initial state as written") << initialFile << initialFile << 0;
        QTest::newRow("stored state as written") << full << full << 0;
        QTest::newRow("dimmed state as written") << dimmed << dimmed << 0;
        QTest::newRow("entries without blanks")
            << QByteArray(full).replace(" = ", "=") << full << 1;
        QTest::newRow("Windows line ends") << QByteArray(full).replace("\n", "\r\n") << full << 1;
        QTest::newRow("no empty last line") << full.chopped(1) << full << 1;
        QTest::newRow("value clamped")
            << QByteArray(full).replace("micvolume = 40", "micvolume = 150")
            << QByteArray(full).replace("micvolume = 40", "micvolume = 100") << 1;
        QTest::newRow("one entry only")
            << QByteArray("[DEFAULT]\nmicvolume = 10\n")
            << QByteArray(initialFile).replace("micvolume = 0", "micvolume = 10") << 1;
    }
    void startupReplacesOnlyWhatChanges() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, left);
        QFETCH(int, replacements);
        writeState(stored);
        // Stamp taken before start-up, so it can be checked that an unchanged file was never
        // touched.
        const QByteArray stamp = fileStamp();
        // Watches the state folder from this point on, counting replacements, temporary files and
        // writes made in place.
        StateFolderEvents events;
        test::CaptureOutput out(STDOUT_FILENO);
        start();
        // Each replacement goes through exactly one temporary file, and no write ever lands inside
        // the file itself.
        QCOMPARE(events.replaced(), replacements);
        QCOMPARE(events.temporaries(), replacements);
        QCOMPARE(events.writtenInPlace(), 0);
        QCOMPARE(stateFile(), left);
        // An unchanged file keeps its inode and its modification time.
        if (replacements == 0)
            QCOMPARE(fileStamp(), stamp);
        QStringList seen;
        for (const QString& line : lines(out.text()))
            if (line.endsWith(" data for mac"))
                seen << line;
        QCOMPARE(seen, (QStringList{"restore data for mac", "store data for mac",
                                    "restore data for mac"}));
    }

    // The comparison is with the file on disk: whatever was done to it behind
    // the panel's back, the next store writes the panel's state again, even
    // one that changes no control.
    void fileChangedBehindItsBackIsWrittenAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("other value, same length") << "value";
        QTest::newRow("other length") << "length";
        QTest::newRow("emptied") << "empty";
        QTest::newRow("removed") << "remove";
        QTest::newRow("folder removed") << "folder";
    }
    void fileChangedBehindItsBackIsWrittenAgain() {
        QFETCH(QString, change);
        start();
        // Gain 40 makes the panel's state differ from the initial file.
        window->micKnob->set_value(40);
        const QByteArray panel = stateFile();
        // Each row leaves the disk differing from the panel's bytes. The "value" row keeps the
        // same length, so comparing sizes alone would not catch it.
        if (change == "value")
            writeState(QByteArray(panel).replace("micvolume = 40", "micvolume = 41"));
        else if (change == "length")
            writeState(panel + "# mine\n");
        else if (change == "empty")
            writeState({});
        else if (change == "remove")
            QVERIFY(QFile::remove(panel_state::stateFilePath()));
        else
            QVERIFY(QDir(panel_state::stateFolder()).removeRecursively());
        QVERIFY(stateFile() != panel);
        device->clearLog();
        // A store that changes no control still rewrites the file, because the file on disk no
        // longer matches.
        window->mute_button->set_value(0); // the state it already has
        QCOMPARE(setRequests(*device), QStringList{muteOff});
        QCOMPARE(stateFile(), panel);
        // Written again, it now holds what the next same store would write.
        StateFolderEvents events;
        window->mute_button->set_value(0);
        QCOMPARE(events.replaced(), 0);
        QCOMPARE(stateFile(), panel);
    }

    // A store that changes the bytes still replaces the file whole: a new
    // temporary renamed over it, never a write into it.
    void changingStoreReplacesTheFile() {
        start();
        const QByteArray stamp = fileStamp();
        StateFolderEvents events;
        // Each store that changes the bytes counts one replacement through one temporary file.
        window->micKnob->set_value(5);
        QCOMPARE(events.replaced(), 1);
        QCOMPARE(events.temporaries(), 1);
        QCOMPARE(events.writtenInPlace(), 0);
        QVERIFY(fileStamp() != stamp);
        QCOMPARE(stateFile(), QByteArray(initialFile).replace("micvolume = 0", "micvolume = 5"));
        window->micKnob->set_value(6);
        QCOMPARE(events.replaced(), 2);
        QCOMPARE(events.writtenInPlace(), 0);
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
        // A key after the junk is still applied.
        QCOMPARE(window->Button_48V->value, 1);
    }

    // A full disk during use: the request went out, one line says why the
    // state was not stored, and the stored file stays whole.
    void fullDiskDuringUse() {
        test::SmallDisk disk;
        // The test is skipped, with the reason, wherever a small disk cannot be mounted.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.reason()));
        // Set before start() so the state folder is placed on the small disk.
        qputenv("XDG_DATA_HOME", disk.path().toUtf8());
        start();
        // The disk is filled after start-up, so the next store fails with ENOSPC.
        disk.fill();
        device->clearLog();
        auto err = std::make_unique<test::CaptureOutput>(STDERR_FILENO);
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        const QStringList errors = lines(err->text());
        err.reset();
        // Read while the disk is still full: the file must still be the complete initial file.
        const QByteArray kept = stateFile();
        // With space freed, the next click stores both the pad and the earlier mute.
        disk.release();
        QTest::mouseClick(window->Button_20db, Qt::LeftButton);
        const QByteArray after = stateFile();
        window.reset();
        // The environment is pointed back at the session's home after the window is gone, for the
        // tests that follow.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        QCOMPARE(setRequests(*device), (QStringList{muteOn, padOn}));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("config.ini") &&
                     errors[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
                 qPrintable(errors[0]));
        QCOMPARE(kept, initialFile);
        // Nothing was undone: the next store holds the mute as well.
        QCOMPARE(after, QByteArray(initialFile)
                            .replace("mic20db = 0", "mic20db = 1")
                            .replace("mutestatus = 0", "mutestatus = 1"));
    }

    void failingRequestDuringRestoreEndsStartup_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        // Expected message form: "Cannot set" and the control, then the refusal, with the libusb
        // error name in parentheses.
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
        // The session's device is dropped and a local failing one takes its place on the same bus;
        // the session's pointer stays empty until the end of the test.
        device.reset();
        auto failing = std::make_unique<emu::Device>(*bus);
        failing->fail({0x21, 0x01, std::uint16_t(value), std::uint16_t(index)}, emu::Fault::Stall);
        try {
            // Constructed directly rather than through start(), so exitApplication is never
            // replaced; QFAIL is reached only if nothing throws.
            MainWindow w;
            QFAIL("started although the restore failed");
        } catch (const UsbError& e) {
            QCOMPARE(QString(e.what()), message);
        }
        // The shared cell does not point at the failed window's button.
        QVERIFY(!G_MONITOR_MUTE_BUTTON[0]);
        // The failing device goes first, then a clean one is plugged in for the later tests.
        failing.reset();
        device = std::make_unique<emu::Device>(*bus);
    }

    void noDeviceEndsStartup() {
        // With no device on the bus, construction throws DeviceNotFound.
        device.reset();
        try {
            MainWindow w;
            QFAIL("constructed without a device");
        } catch (const DeviceNotFound& e) {
            QCOMPARE(QString(e.what()), QStringLiteral("Device not found"));
        }
        // Nothing was stored, because not even the state folder was created.
        QVERIFY(!QDir(panel_state::stateFolder()).exists());
        device = std::make_unique<emu::Device>(*bus);
    }

    void platformFrameWithoutCustomTitleBar() {
        {
            // Settings and themes are reloaded from the temporary folder here and reloaded again
            // after it is gone, so later tests see the real files.
            test::TempAppFolder folder;
            Json settings = test::TempAppFolder::realSettings();
            settings["custom_title_bar"] = false;
            folder.writeSettings(settings);
            Settings::firstLoad();
            Themes::firstLoad();
            start();
            QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
            QVERIFY(!window->testAttribute(Qt::WA_TranslucentBackground));
            // Without the custom title bar no grip is created, and each grip member stays null.
            QVERIFY(!window->left_grip && !window->top_left_grip && !window->bottom_right_grip);
            QCOMPARE(window->findChildren<PyGrips*>().size(), 0);
            QCOMPARE(window->windowTitle(), QStringLiteral("Vestrel "));
            QCOMPARE(window->ui.title_bar->title_label->text(), QStringLiteral("Vestrel "));
            // Resizing runs the window's resize handling with no grips present.
            window->resize(900, 700); // no grips to place
            QCoreApplication::processEvents();
            QVERIFY(window->speaker_knob->isVisible());
            window.reset();
        }
        Settings::firstLoad();
        Themes::firstLoad();
    }

    // A title of another JSON type: numbers and booleans show as their JSON
    // text, other types end start-up naming the file and the key.
    void appNameOfOtherTypes_data() {
        // An empty title marks a row where start-up must throw ConfigError.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title"); // empty: start-up ends
        QTest::newRow("integer") << "42"
                                 << "Vestrel 42";
        QTest::newRow("fraction") << "2.5"
                                  << "Vestrel 2.5";
        QTest::newRow("boolean") << "true"
                                 << "Vestrel true";
        QTest::newRow("array") << "[1]"
                               << "";
        QTest::newRow("object") << "{}"
                                << "";
        QTest::newRow("null") << "null"
                              << "";
    }

    void appNameOfOtherTypes() {
        QFETCH(QString, json);
        QFETCH(QString, title);
        {
            test::TempAppFolder folder;
            Json settings = test::TempAppFolder::realSettings();
            // The row's text is parsed as JSON and stored under app_name.
            settings["app_name"] = Json::parse(json.toStdString());
            folder.writeSettings(settings);
            Settings::firstLoad();
            Themes::firstLoad();
            try {
                start();
                QCOMPARE(window->ui.title_bar->title_label->text(), title);
            } catch (const ConfigError& e) {
                QVERIFY2(title.isEmpty(), e.what());
                // The message must begin with the settings file's path and then the key.
                QVERIFY2(QString(e.what()).startsWith(folder.settingsPath() + ": key 'app_name'"),
                         e.what());
            }
            window.reset();
        }
        Settings::firstLoad();
        Themes::firstLoad();
    }

    void themeWithoutPanelColourEndsStartup() {
        {
            test::TempAppFolder folder;
            Json theme = test::TempAppFolder::realTheme();
            // Removes the speaker knob's colour from the theme's app_color object.
            theme["app_color"].erase("speaker_knob");
            folder.writeTheme(theme);
            Settings::firstLoad();
            Themes::firstLoad();
            try {
                MainWindow w;
                QFAIL("started without the colour");
            } catch (const ConfigError& e) {
                QVERIFY2(QString(e.what()).contains("speaker_knob"), e.what());
                QVERIFY2(QString(e.what()).startsWith(folder.themePath() + ": "), e.what());
            }
            // No request reached the device, so construction ended before any restore.
            QVERIFY(setRequests(*device).isEmpty()); // nothing was restored
        }
        Settings::firstLoad();
        Themes::firstLoad();
    }

    void gripsFollowTheSize() {
        start();
        // processEvents delivers the resize. Edges are 10 thick and inset by 5, and corners are 15
        // by 15: the right grip sits at 1000 - 5 - 10 = 985, the top grip is 1000 - 10 = 990 wide,
        // the bottom grip sits at 600 - 5 - 10 = 585, and the bottom-right corner at 1000 - 5 - 15
        // = 980.
        window->resize(1000, 600);
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), QSize(1000, 600));
        QCOMPARE(window->left_grip->geometry(), QRect(5, 10, 10, 600));
        QCOMPARE(window->right_grip->geometry(), QRect(985, 10, 10, 600));
        QCOMPARE(window->top_grip->geometry(), QRect(5, 5, 990, 10));
        QCOMPARE(window->bottom_grip->geometry(), QRect(5, 585, 990, 10));
        QCOMPARE(window->top_right_grip->geometry(), QRect(980, 5, 15, 15));
        QCOMPARE(window->bottom_left_grip->geometry(), QRect(5, 580, 15, 15));
        QCOMPARE(window->bottom_right_grip->geometry(), QRect(980, 580, 15, 15));
        QCOMPARE(window->top_left_grip->geometry(), QRect(5, 5, 15, 15));
    }

    void closeButtonHidesAndQuitEndsWithZero() {
        start();
        // The close button only hides the window; the event loop keeps running.
        QTest::mouseClick(window->ui.title_bar->close_button, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        // Show brings it back in its normal state.
        window->showMaximized();
        window->hide();
        test::CaptureOutput out(STDOUT_FILENO);
        // Actions are matched by their full text, including the '&' mnemonic.
        for (QAction* action : window->tray_icon->trayMenu->actions())
            if (action->text() == "&Show")
                action->trigger();
        QVERIFY(lines(out.text()).contains("pannle show"));
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMaximized());
        // "&Quit" ends the event loop with status 0, asking nothing. Both
        // timers die with this test, so neither can end a later test's loop.
        QObject thisTest;
        // The zero-delay timer fires once exec() starts; Quit is expected to reach
        // exitApplication, which start() made end the loop with its status.
        QTimer::singleShot(0, &thisTest, [&] {
            for (QAction* action : window->tray_icon->trayMenu->actions())
                if (action->text() == "&Quit")
                    action->trigger();
        });
        // If Quit never ends the loop, this ends it with 99 after five seconds, so the comparison
        // fails instead of hanging.
        QTimer::singleShot(5000, &thisTest, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void navigationLines() {
        start();
        test::CaptureOutput out(STDOUT_FILENO);
        // The left column's close button, whose object name also appears in the printed lines.
        PyLeftButton* close = window->ui.left_column->btn_close;
        QCOMPARE(close->objectName(), QStringLiteral("btn_close_left_column"));
        QTest::mouseClick(close, Qt::LeftButton);
        const QStringList printed = lines(out.text());
        // Exactly two lines for one click, in the order clicked, then released.
        QCOMPARE(printed, (QStringList{"Button btn_close_left_column, clicked!",
                                       "Button btn_close_left_column, released!"}));
        // The column, closed at start, opens towards its maximum; a second
        // press closes it again.
        QVERIFY(window->group);
        // finish runs the column animation to its end, so the frame width can be read.
        finish(*window->group);
        QCOMPARE(window->ui.left_column_frame->minimumWidth(), 240);
        QTest::mouseClick(close, Qt::LeftButton);
        finish(*window->group);
        QCOMPARE(window->ui.left_column_frame->minimumWidth(), 0);
        // Called directly after the clicks have ended, setup_btns returns nullptr.
        QCOMPARE(SetupMainWindow::setup_btns(*window), nullptr);
    }

    // The whole dispatch table, with the description tables' buttons built
    // into the left menu and the title bar (the program itself builds none).
    void navigationDispatch_data() {
        // page is a 1-based index into the three load pages, columnWidth is the left column width
        // after any animation, and an empty title or icon line means that check is skipped.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("columnWidth");
        QTest::addColumn<QString>("columnTitle");
        QTest::addColumn<QString>("iconLine");
        // home, widgets and add user switch to pages 1, 2 and 3. info and settings stay on page 1
        // and open the column to 240. btn_new_file has no dispatch row and changes nothing.
        QTest::newRow("home") << "btn_home" << 1 << 0 << ""
                              << "";
        QTest::newRow("widgets") << "btn_widgets" << 2 << 0 << ""
                                 << "";
        QTest::newRow("add user") << "btn_add_user" << 3 << 0 << ""
                                  << "";
        QTest::newRow("info") << "btn_info" << 1 << 240 << "Info tab"
                              << "icon_info.svg";
        QTest::newRow("settings") << "btn_settings" << 1 << 240 << "Settings Left Column"
                                  << "icon_settings.svg";
        QTest::newRow("no row") << "btn_new_file" << 1 << 0 << ""
                                << "";
    }
    void navigationDispatch() {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, columnWidth);
        QFETCH(QString, columnTitle);
        QFETCH(QString, iconLine);
        start();
        // The buttons from the description tables are built, and the menu's clicked signal is
        // wired directly to btn_clicked, so dispatch finishes inside click().
        window->ui.left_menu->add_menus(SetupMainWindow::add_left_menus());
        QObject::connect(window->ui.left_menu, &PyLeftMenu::clicked, window.get(),
                         &MainWindow::btn_clicked, Qt::DirectConnection);
        auto* button = window->ui.left_menu->findChild<QPushButton*>(name);
        QVERIFY(button);
        // Held in a unique_ptr so capturing ends before the comparisons.
        auto out = std::make_unique<test::CaptureOutput>(STDOUT_FILENO);
        button->click();
        const QStringList printed = lines(out->text());
        out.reset();
        // The clicked line comes last; for the column buttons, the first line ends with the icon's
        // path.
        QCOMPARE(printed.last(), "Button " + name + ", clicked!");
        if (!iconLine.isEmpty())
            QVERIFY(printed.first().endsWith("/svg_icons/" + iconLine));
        const QList<QWidget*> pages = {window->ui.load_pages->page_1, window->ui.load_pages->page_2,
                                       window->ui.load_pages->page_3};
        QCOMPARE(window->ui.load_pages->pages->currentWidget(), pages[page - 1]);
        if (window->group) // only the column buttons move a column
            finish(*window->group);
        QCOMPARE(window->ui.left_column_frame->minimumWidth(), columnWidth);
        if (!columnTitle.isEmpty())
            QCOMPARE(window->ui.left_column->title_label->text(), columnTitle);
    }

    void topSettingsFollowsTheRightColumn() {
        start();
        window->ui.title_bar->add_menus(SetupMainWindow::add_title_bar_menus());
        // The button exists only after the title bar menus are added just above.
        auto* button = window->ui.title_bar->findChild<PyTitleButton*>("btn_top_settings");
        QVERIFY(button);
        QVERIFY(!button->is_active());
        test::CaptureOutput out(STDOUT_FILENO);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(out.text().contains("Button btn_top_settings, clicked!"));
        QVERIFY(button->is_active()); // the right column is closed
    }

    void dragPosRoundsTheGlobalPoint() {
        start();
        // The global position is rounded to the nearest point on each axis: 100.6 gives 101 and
        // 200.4 gives 200.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3.4, 4.6), QPointF(100.6, 200.4),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
        QCOMPARE(window->dragPos, std::optional<QPoint>(QPoint(101, 200)));
    }

    // Each row matches subtracting 65536 exactly when bit 0x8000 is set: 32768 gives -32768, 98304
    // gives 32768, while 65536 has that bit clear and stays 65536.
    void convertToSigned16bit_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("result");
        QTest::newRow("32767") << qint64(32767) << qint64(32767);
        QTest::newRow("32768") << qint64(32768) << qint64(-32768);
        QTest::newRow("65535") << qint64(65535) << qint64(-1);
        QTest::newRow("65536") << qint64(65536) << qint64(65536);
        QTest::newRow("98304") << qint64(65536 + 32768) << qint64(32768);
    }
    void convertToSigned16bit() {
        QFETCH(qint64, value);
        QFETCH(qint64, result);
        QCOMPARE(MainWindow::convert_to_signed_16bit(value), result);
    }

    void resourcePath() {
        // Relative names are joined to the application folder. An absolute path is only cleaned,
        // with doubled slashes and ".." segments removed, and no prefix is added.
        const QString path = MainWindow::resource_path("icon.png");
        QCOMPARE(path, QCoreApplication::applicationDirPath() + "/icon.png");
        QCOMPARE(MainWindow::resource_path("/a//b/../c"), QStringLiteral("/a/c"));
    }

private:
    void start() {
        // Opens the window through the session; the handler installed next makes a quit end
        // QApplication::exec with the given status, which closeButtonHidesAndQuitEndsWithZero
        // relies on.
        session.openWindow();
        window->exitApplication = [](int status) { QCoreApplication::exit(status); };
    }

    // The session owns the home folder, bus, device and window; the references below alias them,
    // so resetting device or window here resets the session's own.
    test::EmulatedMainWindow session;
    // Short names for the session's parts.
    QTemporaryDir& home = session.home;
    std::unique_ptr<emu::Bus>& bus = session.bus;
    std::unique_ptr<emu::Device>& device = session.device;
    std::unique_ptr<MainWindow>& window = session.window;
};

// Creates the application object and runs every private slot in order, each wrapped in init and
// cleanup.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
