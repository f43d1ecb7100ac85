// The panel's controls on the real MainWindow and the emulated ZR4: what the
// device receives, what the controls show and what "config.ini" holds.
#include "support/main_window_test_case.h" // before Qt

#include "gui/core/errors.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "main_window.h"

#include "support/capture_output.h"

#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace vestrel;
namespace emu = vestrel::zr4emu;
using vestrel::test::initialFile;
using vestrel::test::lines;
using vestrel::test::micOff;
using vestrel::test::micOn;
using vestrel::test::micVolume;
using vestrel::test::muteOff;
using vestrel::test::muteOn;
using vestrel::test::padOff;
using vestrel::test::padOn;
using vestrel::test::phantomOff;
using vestrel::test::setRequests;
using vestrel::test::speakerVolume;
using vestrel::test::stateFile;

namespace {

// What a panel handler that replaced itself could still reach once it had.
std::weak_ptr<int> replacedHandlerToken;
// Written by the replaced handler after its successor is installed: true if the token it captured
// was still alive then.
bool tokenAliveAfterReplace = false;

// Installs a handler that, when run, puts a counting one in its place and then
// notes whether what it captured still lives.
template <typename... Args>
void installSelfReplacing(std::function<void(Args...)>& hook, int& laterCalls) {
    // The token is captured by value in the handler; the global weak pointer watches it, so it
    // expires once no handler object holding it remains.
    auto token = std::make_shared<int>(1);
    replacedHandlerToken = token;
    tokenAliveAfterReplace = false;
    // Captures the hook itself by reference so that, when run, it can overwrite itself.
    hook = [&hook, &laterCalls, token](Args...) {
        // This assignment replaces the very handler being run; its captured token survives past
        // this line only if the caller is running a copy.
        hook = [&laterCalls](Args...) { ++laterCalls; };
        // Only globals from here on: the captures belong to the old handler.
        tokenAliveAfterReplace = !replacedHandlerToken.expired();
    };
}

// What the panel holds and shows: each control's value, each button's
// caption, look and glow, the gain readout, DIM's state and return level, and
// the page's pixels.
struct PanelView {
    // Kept as strings so a failing compare shows which entry differs.
    QStringList state;
    QImage pixels;
};

// Lists the knob values, the gain readout, the DIM return level or "none", the DIM state and, for
// each of the five buttons, caption, value, whether its shadow is enabled and its style sheet;
// then renders the first page to an image.
PanelView panelView(MainWindow& w) {
    QStringList state = {QString::number(w.micKnob->value), QString::number(w.speaker_knob->value),
                         w.microphoneLabel->text(),
                         w.oldhedphoneValue ? QString::number(*w.oldhedphoneValue) : "none",
                         QString::number(w.dimsStatus)};
    for (PyPushButton* b :
         {w.mic_intr_button, w.Button_20db, w.Button_48V, w.mute_button, w.DIM_button})
        state << QStringLiteral("%1 %2 glow %3 %4")
                     .arg(b->text())
                     .arg(b->value)
                     .arg(b->shadow->isEnabled())
                     .arg(b->styleSheet());
    // grab() paints the page into a pixmap, so changes that no string above shows still appear in
    // the pixels.
    return {state, w.ui.load_pages->page_1->grab().toImage()};
}

} // namespace

// Each slot starts the real window on the emulated device and checks the set requests the device
// logged, what the controls show and the bytes of the state file.
class MainWindowPanelTest : public test::MainWindowTestCase {
    Q_OBJECT
    // The window gone and a device without faults plugged in.
    void replaceDevice() {
        // The window goes first, then the device; the new emulated device is built on the same
        // bus.
        window.reset();
        device.reset();
        device = std::make_unique<emu::Device>(*bus);
    }

private slots:
    // A first start prints restore, store, restore in that order, writes the initial state file
    // and leaves the speaker knob at -80, which the device receives as 20 (knob plus 100).
    void firstStart() {
        test::CaptureOutput out(STDOUT_FILENO);
        start();
        const QStringList printed = lines(out.text());
        const QStringList order = {"restore data for mac", "store data for mac",
                                   "restore data for mac"};
        QStringList seen;
        // Only the three lines of interest are kept, so other output may come between them, but
        // their order and count must match.
        for (const QString& line : printed)
            if (order.contains(line))
                seen << line;
        QCOMPARE(seen, order);
        QCOMPARE(stateFile(), initialFile);
        // Speaker volume 20 is sent twice, once before and once after mute off.
        QCOMPARE(setRequests(*device),
                 (QStringList{micVolume(0), micOff, padOff, phantomOff, speakerVolume(20), muteOff,
                              speakerVolume(20)}));
        QVERIFY(window->isVisible());
        QCOMPARE(window->microphoneLabel->text(), QStringLiteral("0.0db"));
        QCOMPARE(window->mic_intr_button->text(), QStringLiteral("MIC"));
        QCOMPARE(window->speaker_knob->value, -80);
        QCOMPARE(window->oldhedphoneValue, std::optional<int>(-80));
    }

    void micKnob_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("readout");
        QTest::newRow("0") << 0 << false << 0 << "0.0db";
        // The readout is half the sent value in dB: 7 gives 3.5db, 100 gives 50.0db; values
        // outside 0 to 100 are clamped before sending.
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
        // Set before the log is cleared, so the pad's own request is not counted below.
        window->Button_20db->set_value(pad ? 1 : 0);
        device->clearLog();
        window->micKnob->set_value(set);
        QCOMPARE(setRequests(*device), QStringList{micVolume(sent)});
        QCOMPARE(window->microphoneLabel->text(), readout);
        // The file holds the clamped value sent, not the one asked for.
        QVERIFY(stateFile().contains("micvolume = " + QByteArray::number(sent) + "\n"));
        QVERIFY(stateFile().contains(pad ? "mic20db = 1\n" : "mic20db = 0\n"));
    }

    void speakerKnob_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("sent");
        // Sent is the knob value plus 100, with the knob clamped at -80: -35 sends 65, and -100
        // becomes -80 and sends 20.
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
        // The file holds the sent value minus 100, that is the knob's clamped value.
        QVERIFY(stateFile().contains("speakervolume = " + QByteArray::number(sent - 100) + "\n"));
    }

    // User presses, through Qt's events.
    void buttonsByClicks() {
        start();
        device->clearLog();
        // The first click turns MIC into INT and stores micint 1; the second turns it back, so the
        // device sees micOn then micOff.
        QTest::mouseClick(window->mic_intr_button, Qt::LeftButton);
        QCOMPARE(window->mic_intr_button->text(), QStringLiteral("INT"));
        QVERIFY(stateFile().contains("micint = 1\n"));
        QTest::mouseClick(window->mic_intr_button, Qt::LeftButton);
        QCOMPARE(window->mic_intr_button->text(), QStringLiteral("MIC"));
        QTest::mouseClick(window->Button_20db, Qt::LeftButton);
        QTest::mouseClick(window->mute_button, Qt::LeftButton);
        QCOMPARE(setRequests(*device), (QStringList{micOn, micOff, padOn, muteOn}));
        QVERIFY(stateFile().contains("mic20db = 1\n"));
        QVERIFY(stateFile().contains("mutestatus = 1\n"));
    }

    // The window's own handlers are run through a copy, like every other hook:
    // one may install another in its place while it runs, and what it captured
    // lives until it returns; the next change runs the new one.
    void windowHandlerMayReplaceItself_data() {
        QTest::addColumn<QString>("hook");
        // All nine hooks the window runs for its panel controls and for tray exit.
        for (const char* hook :
             {"storeDataForMac", "micVolchange", "mic_intr_switch", "set20db", "set48V",
              "speakerVollumChangeed", "mutesend2Driver", "DIMSet", "exitApplication"})
            QTest::newRow(hook) << hook;
    }
    // The first fire runs the installed handler, which replaces itself: its token is alive while
    // it runs and gone afterwards, and its replacement has not run yet; the second fire runs only
    // the counting replacement.
    void windowHandlerMayReplaceItself() {
        QFETCH(QString, hook);
        start();
        MainWindow& w = *window;
        int laterCalls = 0;
        std::function<void()> fire;
        // Takes the handler as auto& so hooks of any signature fit; each fire raises the knob by
        // 1, so every fire is a change.
        const auto knob = [&](auto& handler, PyKnob* k) {
            installSelfReplacing(handler, laterCalls);
            fire = [k] { k->set_value(k->value + 1); };
        };
        const auto button = [&](std::function<void(bool)>& handler, PyPushButton* b) {
            installSelfReplacing(handler, laterCalls);
            // Flips the button between 0 and 1, so every fire is a change.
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
            installSelfReplacing(w.exitApplication, laterCalls);
            // exitApplication is reached through the tray's exit.
            fire = [&w] { w.trayExit(); };
        }
        fire();
        QVERIFY(tokenAliveAfterReplace);
        QVERIFY(replacedHandlerToken.expired());
        QCOMPARE(laterCalls, 0);
        fire();
        QCOMPARE(laterCalls, 1);
    }

    // Repeating a value is not filtered: setting the mic to 7 twice and mute to 0, its value
    // already, twice gives four requests.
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
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("dimmedSent");
        QTest::addColumn<int>("releasedSent");
        // A press lowers the speaker by 20 with a floor at -80 and a release sends the stored
        // level: -30 dims to -50 (50 sent) and returns to 70; -75 dims to -95, clamped to -80
        // (20), and returns to 25.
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
        // Wraps a copy of the store handler, so calls are counted and still store.
        const auto store = window->storeDataForMac;
        window->storeDataForMac = [&] {
            ++stores;
            store();
        };
        QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        // One DIM press stores twice.
        QCOMPARE(stores, 2);
        QCOMPARE(setRequests(*device), QStringList{speakerVolume(dimmedSent)});
        QCOMPARE(window->speaker_knob->value, dimmedSent - 100);
        // While dimmed, the file keeps the level before dimming, not the dimmed one.
        QVERIFY(stateFile().contains("speakervolume = " + QByteArray::number(level) + "\n"));
        QVERIFY(stateFile().contains("dimstatus = 1\n"));
        device->clearLog();
        QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        QCOMPARE(setRequests(*device), QStringList{speakerVolume(releasedSent)});
        QCOMPARE(window->speaker_knob->value, level);
        QVERIFY(stateFile().contains("dimstatus = 0\n"));
    }

    // A turn to -40 while dimmed is sent (60), but the release returns to the -30 level from
    // before DIM (70), not to -40.
    void turningWhileDimmedIsGivenUpOnRelease() {
        start();
        window->speaker_knob->set_value(-30);
        window->DIM_button->set_value(1);
        device->clearLog();
        window->speaker_knob->set_value(-40);
        window->DIM_button->set_value(0);
        QCOMPARE(setRequests(*device), (QStringList{speakerVolume(60), speakerVolume(70)}));
    }

    // A failing request during use: one line on stderr; knob, readout and file kept.
    void failingRequestDuringUse() {
        // Runs at scope end even when a check fails, so the armed refusal never reaches the next
        // slot.
        const auto freshDevice = qScopeGuard([this] { replaceDevice(); });
        start();
        window->micKnob->set_value(10);
        const QByteArray before = stateFile();
        // The mic-level request now stalls.
        device->fail({0x21, 0x01, 0x0201, 0x0700}, emu::Fault::Stall);
        test::CaptureOutput err(STDERR_FILENO);
        // One wheel notch, 120 eighths of a degree, sent as a user event.
        QWheelEvent wheel(QPointF(24, 24), window->micKnob->mapToGlobal(QPointF(24, 24)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window->micKnob, &wheel);
        const QStringList errors = lines(err.text());
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("LIBUSB_ERROR_PIPE"), qPrintable(errors[0]));
        // The knob keeps 10 and the readout its half, 5.0db.
        QCOMPARE(window->micKnob->value, 10);
        QCOMPARE(window->microphoneLabel->text(), QStringLiteral("5.0db"));
        QCOMPARE(stateFile(), before);
        QVERIFY(window->isVisible());
        // A programmatic change lets the failure through to its caller.
        QVERIFY_THROWS_EXCEPTION(UsbError, window->micKnob->set_value(12));
    }

    // A change the ZR4 refuses leaves nothing behind: the control shows and
    // holds what it did before, the file is as it was, the next accepted
    // change stores only accepted values, and a new start sends those.
    void refusedChangeLeavesNothingBehind_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("fault"); // emu::Fault
        // All eight controls are refused with a stall; 48V and DIM on are also refused with no
        // reply.
        const int stall = int(emu::Fault::Stall);
        for (const char* control :
             {"48V", "INT", "20dB", "MUTE", "DIM on", "DIM off", "mic level", "speaker level"})
            QTest::newRow(control) << control << stall;
        QTest::newRow("48V, time-out") << "48V" << int(emu::Fault::NoReply);
        QTest::newRow("DIM on, time-out") << "DIM on" << int(emu::Fault::NoReply);
    }
    void refusedChangeLeavesNothingBehind() {
        QFETCH(QString, control);
        QFETCH(int, fault);
        // The next test gets a device without the fault, whatever happens here.
        const auto freshDevice = qScopeGuard([this] { replaceDevice(); });
        // DIM off is tested from the dimmed state, so its click is a release.
        const bool dimmed = control == "DIM off";
        start();
        // -30 gives the levels used below: 70 undimmed and 50 dimmed.
        window->speaker_knob->set_value(-30);
        if (dimmed)
            QTest::mouseClick(window->DIM_button, Qt::LeftButton);
        const QByteArray stored = stateFile();
        const PanelView before = panelView(*window);

        // DIM on, DIM off and speaker level share one match, as each changes the speaker level.
        const std::map<QString, std::pair<emu::Match, QWidget*>> refused = {
            {"48V", {{0x21, 0x01, 0x0101, 0x5B00}, window->Button_48V}},
            {"INT", {{0x21, 0x01, 0x0101, 0x6400}, window->mic_intr_button}},
            {"20dB", {{0x21, 0x01, 0x0101, 0x5A00}, window->Button_20db}},
            {"MUTE", {{0x21, 0x01, 0x0100, 0x0300}, window->mute_button}},
            {"DIM on", {{0x21, 0x01, 0x0200, 0x0300}, window->DIM_button}},
            {"DIM off", {{0x21, 0x01, 0x0200, 0x0300}, window->DIM_button}},
            {"mic level", {{0x21, 0x01, 0x0201, 0x0700}, window->micKnob}},
            {"speaker level", {{0x21, 0x01, 0x0200, 0x0300}, window->speaker_knob}},
        };
        // at() throws on an unknown name; every row's control is a key here.
        const auto& [match, widget] = refused.at(control);
        device->fail(match, emu::Fault(fault));
        device->clearLog();
        QStringList errors;
        {
            test::CaptureOutput err(STDERR_FILENO);
            // Knobs are turned by a wheel event, buttons clicked, both through Qt's events.
            if (qobject_cast<PyKnob*>(widget)) {
                QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), QPoint(),
                                  QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(widget, &wheel);
            } else {
                QTest::mouseClick(widget, Qt::LeftButton);
            }
            errors = lines(err.text());
        }
        // The stderr line ends with the libusb error for the row's refusal.
        const QString failure = fault == int(emu::Fault::Stall)
                                    ? QStringLiteral("(LIBUSB_ERROR_PIPE)")
                                    : QStringLiteral("(LIBUSB_ERROR_TIMEOUT)");
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].endsWith(failure), qPrintable(errors[0]));
        // Exactly one class request was tried: no retry and no follow-up request.
        QCOMPARE(device->classRequests().size(), size_t(1));
        const PanelView after = panelView(*window);
        QCOMPARE(after.state, before.state);
        // Pixels catch any visible change that the state strings miss.
        QVERIFY(after.pixels == before.pixels);
        QCOMPARE(stateFile(), stored);

        // An accepted change of another control stores only what was accepted.
        const bool padRefused = control == "20dB";
        // When the pad itself was refused, mute is the control changed instead.
        QTest::mouseClick(padRefused ? window->mute_button : window->Button_20db, Qt::LeftButton);
        // The expected file is the one before the refusal with only that one key changed.
        const QByteArray accepted =
            padRefused ? QByteArray(stored).replace("mutestatus = 0", "mutestatus = 1")
                       : QByteArray(stored).replace("mic20db = 0", "mic20db = 1");
        QCOMPARE(stateFile(), accepted);

        // A new start on a device that accepts everything sends exactly those.
        replaceDevice();
        start();
        // Speaker 70 is -30 plus 100; in the DIM off row the refused release left DIM on, so the
        // last speaker request is the dimmed 50.
        const QStringList restore = {micVolume(0),      micOff,
                                     padRefused ? padOff : padOn, phantomOff,
                                     speakerVolume(70), padRefused ? muteOn : muteOff,
                                     speakerVolume(dimmed ? 50 : 70)};
        // Each start restores twice, so the same seven requests come twice.
        QCOMPARE(setRequests(*device), restore + restore); // both restores of a start
        QCOMPARE(stateFile(), accepted);
    }

    void convertToSigned16bit_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("result");
        QTest::newRow("32767") << qint64(32767) << qint64(32767);
        QTest::newRow("32768") << qint64(32768) << qint64(-32768);
        QTest::newRow("65535") << qint64(65535) << qint64(-1);
        QTest::newRow("65536") << qint64(65536) << qint64(65536);
        // A value with bit 15 set loses 65536, others stay: 32768 gives -32768, 65535 gives -1,
        // 65536 stays, and 98304 (65536 + 32768) gives 32768.
        QTest::newRow("98304") << qint64(65536 + 32768) << qint64(32768);
    }
    void convertToSigned16bit() {
        QFETCH(qint64, value);
        QFETCH(qint64, result);
        QCOMPARE(MainWindow::convert_to_signed_16bit(value), result);
    }
};

// Creates the application object and runs the private slots in the order they are declared.
QTEST_MAIN(MainWindowPanelTest)
#include "test_main_window_panel.moc"
