// The panel record on the real MainWindow and the emulated ZR4: what it stores
// in G_PANEL_INFO and "pannel.json", and what a restore sets on the controls
// and sends to the device.
#include "support/emulated_main_window.h" // before Qt

#include "gui/core/errors.h"
#include "gui/core/json_settings.h"
#include "gui/core/paths.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/mixer.h"
#include "gui/uis/windows/main_window/setup_main_window.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "main_window.h"

#include "support/capture_output.h"
#include "support/json_data.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace vestrel;
namespace emu = vestrel::zr4emu;
using test::objectKeys;
using test::setRequests;

// Registering Json as a metatype lets the data functions below use it as a QTest column type for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {

// The set request the device is expected to log for mute on, as setRequests renders it; muteOff
// differs from it only in the byte after the bar.
const QString muteOn = "21 01 00 01 00 03 01 00 | 01";
const QString muteOff = "21 01 00 01 00 03 01 00 | 00";
// Formats v as two upper-case, zero-padded hex digits, so 55 gives "37" and 100 gives "64". The
// tests expect the knob value plus 100 to be sent: knob -45 sends 55, -80 sends 20, -40 sends 60
// and 0 sends 100.
QString speakerVolume(int v) {
    return QStringLiteral("21 01 00 02 00 03 02 00 | %1 00").arg(v, 2, 16, QChar('0')).toUpper();
}

// The nine keys in the order storePannelData adds them to an empty object; objectKeys returns keys
// in object order, so a change in that order fails the comparisons.
const std::vector<std::string> recordKeys = {
    "WindowWidth",    "WindowHeight", "monitorChoiced", "monitorFormart",     "speakerValue",
    "headphoneValue", "cueValue",     "muteStatus",     "headphoneMuteStatus"};

// A complete, valid record. Tests change or erase single keys of it, and badKeyFailsAtItsStep
// relies on these exact values to tell which steps ran.
Json record() {
    return Json{{"WindowWidth", 1200}, {"WindowHeight", 700}, {"monitorChoiced", 2},
                {"monitorFormart", 6}, {"speakerValue", -40}, {"headphoneValue", -25},
                {"cueValue", -60},     {"muteStatus", true},  {"headphoneMuteStatus", false}};
}

// The three speaker choices and the four format buttons, 1 for each that is on.
QList<int> selection(const MainWindow& w) {
    // The order here matches the expected lists in the tests: three speaker choices first, then
    // stereo, 5.1, 7.1 and All.
    return {w.speakr1_choice->value, w.speaker2_choice->value, w.speaker3_choice->value,
            w.StButton->value,       w.Button_5_1->value,      w.Button_7_1->value,
            w.Button_All->value};
}

} // namespace

class PanelRecordTest : public QObject {
    Q_OBJECT
private slots:
    // The session starts once for all tests, and a non-empty failure text stops the run. The
    // checks confirm that after start every optional control and both mute fields are absent, so
    // the controls each test sees are the ones placeControls makes.
    void initTestCase() {
        const QString failure = session.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        window = session.window.get();
        device = session.device.get();
        // Nothing of the program places these.
        const MainWindow& w = *window;
        QVERIFY(!w.hp_knob && !w.cue_knob && !w.headphoneMuteButton);
        QVERIFY(!w.speakr1_choice && !w.speaker2_choice && !w.speaker3_choice);
        QVERIFY(!w.StButton && !w.Button_5_1 && !w.Button_7_1 && !w.Button_All);
        QVERIFY(!w.mixer_input && !w.mixer_playback && !w.mixer_output);
        QVERIFY(!w.muteStatus && !w.headphoneMuteStatus);
    }
    // Runs before each test function and before each data row. Choice 1 and format 2 are the "step
    // not done" values that badKeyFailsAtItsStep compares against.
    void init() {
        placeControls();
        // Each store starts from an empty object, so key order reflects only what the test itself
        // put there.
        G_PANEL_INFO = Json::object();
        G_MONITOR_CHOICED[0] = 1;
        G_MONITOR_FORMART[0] = 2;
        // Both fields go back to holding no value, the state a store writes as null.
        window->muteStatus.reset();
        window->headphoneMuteStatus.reset();
        window->mute_button->set_value(0);
        device->clearLog();
    }
    void cleanupTestCase() { session.stop(); }

    // A key already present keeps its place and is overwritten in place ("cueValue" stays second
    // with -70), keys the store does not know are left alone ("extra"), and the missing keys are
    // appended in record order.
    void storeWritesTheNineKeysInOrder() {
        MainWindow& w = *window;
        G_PANEL_INFO = Json{{"extra", "kept"}, {"cueValue", 99}};
        w.resize(1150, 720);
        G_MONITOR_CHOICED[0] = 3;
        G_MONITOR_FORMART[0] = 8;
        w.speaker_knob->set_value(-35);
        w.hp_knob->set_value(-20);
        w.cue_knob->set_value(-70);
        w.muteStatus = true;
        w.headphoneMuteStatus = false;

        // The static form works on the window passed in and fills G_PANEL_INFO without writing any
        // file.
        SetupMainWindow::storePannelData(w);

        // Comparing the dumped text rather than the values also checks the order of the keys.
        QCOMPARE(G_PANEL_INFO.dump(), Json({{"extra", "kept"},
                                            {"cueValue", -70},
                                            {"WindowWidth", w.width()},
                                            {"WindowHeight", w.height()},
                                            {"monitorChoiced", 3},
                                            {"monitorFormart", 8},
                                            {"speakerValue", -35},
                                            {"headphoneValue", -20},
                                            {"muteStatus", true},
                                            {"headphoneMuteStatus", false}})
                                          .dump());
        // Confirms the resize took effect, so the WindowWidth expected above is the size the test
        // set.
        QCOMPARE(w.width(), 1150);

        // Without earlier keys, the nine keys come in their own order.
        G_PANEL_INFO = Json::object();
        SetupMainWindow::storePannelData(w);
        QCOMPARE(objectKeys(G_PANEL_INFO), recordKeys);
    }

    // removeControls deletes the headphone knob, cue knob, choice, format and headphone mute
    // buttons, so their QPointers read as null. With the mute fields reset in init, four keys are
    // stored as null, while the speaker knob, which is not removed, still gives a number.
    void absentControlsAreStoredAsNullAndSkipped() {
        MainWindow& w = *window;
        removeControls();
        SetupMainWindow::storePannelData(w);
        QCOMPARE(objectKeys(G_PANEL_INFO), recordKeys);
        for (const char* key : {"headphoneValue", "cueValue", "muteStatus", "headphoneMuteStatus"})
            QVERIFY2(G_PANEL_INFO[key].is_null(), key);

        // The record restores onto a window without them; what it holds still applies.
        const Json stored = G_PANEL_INFO;
        w.speaker_knob->set_value(-10);
        device->clearLog();
        // Null keys are passed over without an error: the speaker knob gets its stored value and
        // the mute fields stay without a value.
        SetupMainWindow::restorePannelData(w, stored);
        QCOMPARE(w.speaker_knob->value, stored["speakerValue"].get<int>());
        QVERIFY(!w.muteStatus.has_value());
        QVERIFY(!w.headphoneMuteStatus.has_value());

        // A full record onto absent controls: cells and fields change, nothing crashes.
        SetupMainWindow::restorePannelData(w, record());
        // The global cells and the window's fields are still set from a full record, even though
        // no buttons or knobs are left to show them.
        QCOMPARE(G_MONITOR_CHOICED[0], 2);
        QCOMPARE(G_MONITOR_FORMART[0], 6);
        QCOMPARE(w.muteStatus, std::optional<bool>(true));
        QCOMPARE(w.headphoneMuteStatus, std::optional<bool>(false));
    }

    // The application folder is moved into a temporary directory whose settings subfolder must
    // exist, because storePannelData writes pannel.json there. The scope guard resets both the
    // folder and Settings even when a check fails part-way.
    void roundTripThroughPannelJson() {
        MainWindow& w = *window;
        QTemporaryDir app;
        QVERIFY(QDir().mkpath(app.path() + "/gui/core/settings"));
        paths::setApplicationFolderForTesting(app.path());
        Settings::resetForTesting();
        auto restoreFolder = qScopeGuard([] {
            paths::setApplicationFolderForTesting({});
            Settings::resetForTesting();
        });

        w.resize(1200, 700);
        G_MONITOR_CHOICED[0] = 2;
        G_MONITOR_FORMART[0] = 4;
        w.speaker_knob->set_value(-45);
        w.hp_knob->set_value(-15);
        w.cue_knob->set_value(-5);
        w.muteStatus = true;
        w.headphoneMuteStatus = true;
        // The member form stores into G_PANEL_INFO and also writes pannel.json; the file checked
        // next must hold exactly that record, key order included.
        w.storePannelData();

        QFile file(app.path() + "/gui/core/settings/pannel.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json written = Json::parse(file.readAll().toStdString());
        QCOMPARE(objectKeys(written), recordKeys);
        QCOMPARE(written.dump(), G_PANEL_INFO.dump());

        // Everything moves away, then the stored record brings it back.
        w.resize(1000, 650);
        G_MONITOR_CHOICED[0] = 1;
        G_MONITOR_FORMART[0] = 2;
        w.speaker_knob->set_value(-80);
        w.hp_knob->set_value(-80);
        w.cue_knob->set_value(-80);
        w.muteStatus = false;
        w.headphoneMuteStatus = false;
        // Hiding the window first makes the show that the restore performs visible to the check
        // below.
        w.hide();
        device->clearLog();

        // The member restore reads its record from pannelSettings, so the record is read back from
        // the file just written.
        w.pannelSettings = Settings::readFromJson(QStringLiteral("pannel.json"));
        QString printed;
        {
            // CaptureOutput collects what is printed while it is in scope; the restore is expected
            // to print the "pannle show" line exactly as spelled there.
            test::CaptureOutput out;
            w.restorePannelData();
            printed = out.text();
        }
        QVERIFY(printed.contains("pannle show\n"));
        QVERIFY(w.isVisible());

        QCOMPARE(G_MONITOR_CHOICED[0], 2);
        QCOMPARE(G_MONITOR_FORMART[0], 4);
        // Choice code 2 selects the second speaker button and format code 4 selects All; every
        // other button ends at 0.
        QCOMPARE(selection(w), (QList<int>{0, 1, 0, 0, 0, 0, 1}));
        QCOMPARE(w.speaker_knob->value, -45);
        QCOMPARE(w.hp_knob->value, -15);
        QCOMPARE(w.cue_knob->value, -5);
        QCOMPARE(w.mute_button->value, 1);
        QCOMPARE(w.headphoneMuteButton->value, 1);
        QCOMPARE(w.muteStatus, std::optional<bool>(true));
        QCOMPARE(w.headphoneMuteStatus, std::optional<bool>(true));
        QCOMPARE(w.size(), QSize(1000, 650)); // the stored size is not applied
        // The device receives exactly two set requests, mute on and then the speaker volume, 55
        // being -45 plus 100. The headphone knob, cue knob and headphone mute send nothing.
        QCOMPARE(setRequests(*device), (QStringList{muteOn, speakerVolume(55)}));
    }

    // A null and an empty settings object both count as having no record: the window is shown,
    // nothing else changes, and no request reaches the device.
    void emptyOrMissingPannelSettingsOnlyShows() {
        MainWindow& w = *window;
        for (const Json& settings : {Json(nullptr), Json::object()}) {
            w.pannelSettings = settings;
            G_MONITOR_CHOICED[0] = 3;
            w.speaker_knob->set_value(-33);
            device->clearLog();
            w.hide();
            w.restorePannelData();
            QVERIFY(w.isVisible());
            QCOMPARE(G_MONITOR_CHOICED[0], 3);
            QCOMPARE(w.speaker_knob->value, -33);
            QVERIFY(setRequests(*device).isEmpty());
        }
    }

    // Choice codes 1, 2 and 3 pick speakers 1 to 3, and any other code (0, -1) picks speaker 3.
    // Format 2 picks stereo, 6 picks 5.1, 8 picks 7.1, and any other code (4, 1) picks All. The
    // global cells keep the code as given, even an unlisted one.
    void codesSelectExactlyOneButton_data() {
        QTest::addColumn<Json>("choice");
        QTest::addColumn<Json>("format");
        QTest::addColumn<int>("choiceCell");
        QTest::addColumn<int>("formatCell");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("1, 2") << Json(1) << Json(2) << 1 << 2 << QList<int>{1, 0, 0, 1, 0, 0, 0};
        QTest::newRow("2, 6") << Json(2) << Json(6) << 2 << 6 << QList<int>{0, 1, 0, 0, 1, 0, 0};
        QTest::newRow("3, 8") << Json(3) << Json(8) << 3 << 8 << QList<int>{0, 0, 1, 0, 0, 1, 0};
        QTest::newRow("0, 4") << Json(0) << Json(4) << 0 << 4 << QList<int>{0, 0, 1, 0, 0, 0, 1};
        QTest::newRow("-1, 1") << Json(-1) << Json(1) << -1 << 1 << QList<int>{0, 0, 1, 0, 0, 0, 1};
        // Codes are compared as numbers, whatever form the file gave them.
        QTest::newRow("text 2, text 6")
            << Json("2") << Json(" 6 ") << 2 << 6 << QList<int>{0, 1, 0, 0, 1, 0, 0};
        QTest::newRow("2.0, 8.0") << Json(2.0) << Json(8.0) << 2 << 8
                                  << QList<int>{0, 1, 0, 0, 0, 1, 0};
    }
    void codesSelectExactlyOneButton() {
        QFETCH(Json, choice);
        QFETCH(Json, format);
        QFETCH(int, choiceCell);
        QFETCH(int, formatCell);
        QFETCH(QList<int>, expected);
        MainWindow& w = *window;
        // Start from the opposite selection, so every button has to move.
        for (PyPushButton* b :
             {w.speakr1_choice.data(), w.speaker2_choice.data(), w.speaker3_choice.data(),
              w.StButton.data(), w.Button_5_1.data(), w.Button_7_1.data(), w.Button_All.data()})
            b->set_value(1);
        // Only the two codes differ from the full record, so each data row tests just the button
        // mapping.
        Json info = record();
        info["monitorChoiced"] = choice;
        info["monitorFormart"] = format;
        SetupMainWindow::restorePannelData(w, info);
        QCOMPARE(G_MONITOR_CHOICED[0], choiceCell);
        QCOMPARE(G_MONITOR_FORMART[0], formatCell);
        QCOMPARE(selection(w), expected);
    }

    // Besides booleans, the numbers 1 and 0 are accepted as mute states.
    void muteStatesApplyAtOnce_data() {
        QTest::addColumn<Json>("mute");
        QTest::addColumn<Json>("headphoneMute");
        QTest::addColumn<int>("muteButton");
        QTest::addColumn<int>("headphoneButton");
        QTest::newRow("true, false") << Json(true) << Json(false) << 1 << 0;
        QTest::newRow("false, true") << Json(false) << Json(true) << 0 << 1;
        QTest::newRow("numbers 1, 0") << Json(1) << Json(0) << 1 << 0;
    }
    void muteStatesApplyAtOnce() {
        QFETCH(Json, mute);
        QFETCH(Json, headphoneMute);
        QFETCH(int, muteButton);
        QFETCH(int, headphoneButton);
        MainWindow& w = *window;
        // The fields hold the opposite states before the restore.
        w.muteStatus = muteButton == 0;
        w.headphoneMuteStatus = headphoneButton == 0;
        w.mute_button->set_value(muteButton == 0 ? 1 : 0);
        w.headphoneMuteButton->set_value(headphoneButton == 0 ? 1 : 0);
        device->clearLog();

        Json info = record();
        info["muteStatus"] = mute;
        info["headphoneMuteStatus"] = headphoneMute;
        SetupMainWindow::restorePannelData(w, info);

        QCOMPARE(w.mute_button->value, muteButton);
        QCOMPARE(w.headphoneMuteButton->value, headphoneButton);
        QCOMPARE(w.muteStatus, std::optional<bool>(muteButton == 1));
        QCOMPARE(w.headphoneMuteStatus, std::optional<bool>(headphoneButton == 1));
        // Only the first request is checked, because the speaker volume is sent after it.
        QCOMPARE(setRequests(*device).first(), muteButton ? muteOn : muteOff);
    }

    // The speaker knob's range is -80 to 0 in these rows, and the device receives the clamped
    // value plus 100, not the stored one.
    void knobValuesAreClamped_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("knob");
        QTest::addColumn<QString>("sent");
        QTest::newRow("-100 gives -80") << -100 << -80 << speakerVolume(20);
        QTest::newRow("-40") << -40 << -40 << speakerVolume(60);
        QTest::newRow("12 gives 0") << 12 << 0 << speakerVolume(100);
    }
    void knobValuesAreClamped() {
        QFETCH(int, stored);
        QFETCH(int, knob);
        QFETCH(QString, sent);
        MainWindow& w = *window;
        w.speaker_knob->set_value(-50);
        Json info = record();
        info["speakerValue"] = stored;
        info["headphoneValue"] = stored;
        device->clearLog();
        SetupMainWindow::restorePannelData(w, info);
        QCOMPARE(w.speaker_knob->value, knob);
        // The headphone knob's expected value comes from its own limits, so the test holds
        // whatever range that knob has.
        QCOMPARE(w.hp_knob->value, qBound(w.hp_knob->min_value, stored, w.hp_knob->max_value));
        QCOMPARE(setRequests(*device).last(), sent);
    }

    // A record lacking a key, or holding an unusable value, fails at the step
    // that reads it; the steps before it stay done.
    void badKeyFailsAtItsStep_data() {
        // stepsDone is the number of restore steps completed before the failing one, counted as
        // listed below.
        QTest::addColumn<QString>("key");
        QTest::addColumn<Json>("value"); // null: the key is missing
        QTest::addColumn<int>("stepsDone");
        // Steps: 1 choice cell, 2 format cell and buttons, 3 mute, 4 headphone
        // mute, 5 speaker, 6 headphone knob, 7 cue knob.
        QTest::newRow("no monitorChoiced") << "monitorChoiced" << Json() << 0;
        QTest::newRow("no monitorFormart") << "monitorFormart" << Json() << 1;
        QTest::newRow("no muteStatus") << "muteStatus" << Json() << 2;
        QTest::newRow("no headphoneMuteStatus") << "headphoneMuteStatus" << Json() << 3;
        QTest::newRow("no speakerValue") << "speakerValue" << Json() << 4;
        QTest::newRow("no headphoneValue") << "headphoneValue" << Json() << 5;
        QTest::newRow("no cueValue") << "cueValue" << Json() << 6;
        // Text is refused when it is not a number ("two"), as is a fraction for a code ("6.5").
        // Knob values and mute states must not be text, even though codes may be.
        QTest::newRow("choice as word") << "monitorChoiced" << Json("two") << 0;
        QTest::newRow("format 6.5") << "monitorFormart" << Json(6.5) << 1;
        QTest::newRow("mute as text") << "muteStatus" << Json("yes") << 2;
        QTest::newRow("speaker as text") << "speakerValue" << Json("-40") << 4;
        QTest::newRow("cue fraction") << "cueValue" << Json(-7.5) << 6;
        // A code is kept as it stands, so one beyond int is refused, not cut to int.
        QTest::newRow("choice beyond int") << "monitorChoiced" << Json(" 99999999999") << 0;
        QTest::newRow("format below int") << "monitorFormart" << Json("-99999999999") << 1;
    }
    void badKeyFailsAtItsStep() {
        QFETCH(QString, key);
        QFETCH(Json, value);
        QFETCH(int, stepsDone);
        MainWindow& w = *window;
        // Speaker 1 and stereo are switched on, away from the speaker 2 and 5.1 that step 2 would
        // select, so the checks can see whether that step ran.
        for (PyPushButton* b : {w.speakr1_choice.data(), w.StButton.data()})
            b->set_value(1);
        // Both fields and all three knobs start away from the record's values (mute on, headphone
        // mute off, -40, -25, -60).
        w.muteStatus = false;
        w.headphoneMuteStatus = true;
        w.speaker_knob->set_value(-50);
        w.hp_knob->set_value(-50);
        w.cue_knob->set_value(-50);

        Json info = record(); // choice 2, format 6, mute on, headphone mute off, -40, -25, -60
        // A null value in the data row means the key is erased rather than set.
        if (value.is_null())
            info.erase(key.toStdString());
        else
            info[key.toStdString()] = value;
        // The restore must throw ConfigError, with a message that starts with "panel record: " and
        // names the key in single quotes.
        try {
            SetupMainWindow::restorePannelData(w, info);
            QFAIL("the restore should fail");
        } catch (const ConfigError& e) {
            QVERIFY2(QString(e.what()).startsWith("panel record: "), e.what());
            QVERIFY2(QString(e.what()).contains("'" + key + "'"), e.what());
        }
        // Each check holds the new value only when its step ran. With stepsDone 3 (headphone mute
        // missing), the cells are 2 and 6, speaker 2 and 5.1 are on, mute is true, headphone mute
        // is still true and all three knobs are still at -50.
        QCOMPARE(G_MONITOR_CHOICED[0], stepsDone >= 1 ? 2 : 1);
        QCOMPARE(G_MONITOR_FORMART[0], stepsDone >= 2 ? 6 : 2);
        QCOMPARE(w.speaker2_choice->value, stepsDone >= 2 ? 1 : 0);
        QCOMPARE(w.Button_5_1->value, stepsDone >= 2 ? 1 : 0);
        QCOMPARE(w.muteStatus, std::optional<bool>(stepsDone >= 3));
        QCOMPARE(w.mute_button->value, stepsDone >= 3 ? 1 : 0);
        QCOMPARE(w.headphoneMuteStatus, std::optional<bool>(stepsDone < 4));
        QCOMPARE(w.speaker_knob->value, stepsDone >= 5 ? -40 : -50);
        QCOMPARE(w.hp_knob->value, stepsDone >= 6 ? -25 : -50);
        // The cue knob is the last step and every row fails at or before it, so it always stays at
        // -50.
        QCOMPARE(w.cue_knob->value, -50);
    }

    // A record that is no object is refused before any step, so the choice cell keeps its value
    // from init. A null record is refused here, while a null pannelSettings in the member restore
    // only shows the window.
    void recordThatIsNoObjectFails() {
        for (const Json& info : {Json::array({1, 2}), Json("record"), Json(nullptr)}) {
            QVERIFY_THROWS_EXCEPTION(ConfigError,
                                     SetupMainWindow::restorePannelData(*window, info));
            QCOMPARE(G_MONITOR_CHOICED[0], 1);
        }
        // A panel file holding something else than a record is not passed over.
        window->pannelSettings = Json::array({1, 2});
        // The member restore passes the array on to the checks instead of treating it as no
        // record.
        QVERIFY_THROWS_EXCEPTION(ConfigError, window->restorePannelData());
    }

private:
    // Removing first means each test gets freshly made controls in their default state instead of
    // ones a previous test changed.
    void placeControls() {
        MainWindow& w = *window;
        removeControls();
        w.hp_knob = new PyKnob;
        w.cue_knob = new PyKnob;
        w.speakr1_choice = new PyPushButton;
        w.speaker2_choice = new PyPushButton;
        w.speaker3_choice = new PyPushButton;
        w.StButton = new PyPushButton;
        w.Button_5_1 = new PyPushButton;
        w.Button_7_1 = new PyPushButton;
        w.Button_All = new PyPushButton;
        w.headphoneMuteButton = new PyPushButton;
    }
    // Deleting through data() makes each QPointer read as null afterwards, so the fields count as
    // absent. Deleting a null pointer does nothing, which covers the first call. The speaker knob
    // and the mute button are not touched.
    void removeControls() {
        MainWindow& w = *window;
        for (QPointer<PyKnob>* knob : {&w.hp_knob, &w.cue_knob})
            delete knob->data();
        for (QPointer<PyPushButton>* button :
             {&w.speakr1_choice, &w.speaker2_choice, &w.speaker3_choice, &w.StButton, &w.Button_5_1,
              &w.Button_7_1, &w.Button_All, &w.headphoneMuteButton})
            delete button->data();
    }

    // The session owns the window and the emulated device; the two raw pointers borrow them for
    // the whole run.
    test::EmulatedMainWindow session;
    MainWindow* window = nullptr;
    emu::Device* device = nullptr;
};

// QTEST_MAIN creates the application object and runs the private slots in order, with each _data
// function feeding the test of the same name.
QTEST_MAIN(PanelRecordTest)
#include "test_panel_record.moc"
