// The strip builders, strip removal and meter refresh on the real MainWindow
// (emulated ZR4), with real containers and a strip factory that records what
// each builder asked for.
#include "support/emulated_main_window.h" // before Qt

#include "gui/core/errors.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/channel_strip.h"
#include "gui/uis/windows/main_window/mixer.h"
#include "gui/uis/windows/main_window/setup_main_window.h"
#include "main_window.h"
#include "support/moved_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace vestrel;

// Lets Json values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Json)

namespace {

// Maps a strip's flags to a group tag. The checks run in a fixed order, so a strip with several
// flags gets the first match; eachGroupGetsItsOptions separately checks that exactly one flag is
// set.
QString groupOf(const ChannelStripOptions& o) {
    if (o.isInput)
        return "in";
    if (o.isAsioOut)
        return "asio_out";
    if (o.isWdmOut)
        return "wdm_out";
    if (o.isOutput)
        return "out";
    if (o.isWdmIn)
        return "wdm_in";
    if (o.isAsioLoopBackIn)
        return "loop_in";
    return "none";
}

QStringList meterLog; // "<group> <listIndex>" for every updateMeter
// Options of every strip the factory made, in build order; init clears it before each test.
QList<ChannelStripOptions> built;

// Logs each meter refresh, then calls the base update, so the strip still shows the level that
// meterFreshReadsEachGroupsSharedArray checks.
class RecordingStrip : public ChannelStrip {
public:
    using ChannelStrip::ChannelStrip;
    void updateMeter() override {
        meterLog << groupOf(options()) + " " + QString::number(options().listIndex);
        ChannelStrip::updateMeter();
    }
};

using Builder = void (*)(MainWindow&, const Json&);

// One row per builder: the global list and container it fills, and the options each of its strips
// is expected to get.
struct GroupCase {
    const char* name;
    Builder build;
    QList<ChannelStrip*>* list;
    // A member pointer, so the same case reads the container from whichever window the test has.
    QPointer<Mixer> MainWindow::*container;
    const char* containerName;
    QString fader;
    float* meter;
    int height, max, min; // what the strip is given
};

// Default-built options supply the expected height and range for the groups that keep the
// defaults.
const ChannelStripOptions defaults;

// Rows are in the same order as allLists and as the meterFresh log. Tests index them by number,
// with 0 the input group and 5 the loop-in group.
const GroupCase groups[] = {
    {"in", SetupMainWindow::add_channels_2_input_mixer, &G_IN_MIXER_STRIP_LIST,
     &MainWindow::mixer_input, "mixer_input", "image/fader_1.png", G_METER_DATA.INPUT_METER,
     defaults.height, defaults.max_value, defaults.min_value},
    {"asio_out", SetupMainWindow::add_channels_2_asio_out_mixer, &G_ASIO_OUT_MIXER_STRIP_LIST,
     &MainWindow::mixer_playback, "mixer_playback", "image/fader_2.png",
     G_METER_DATA.ASIO_OUT_METER, defaults.height, defaults.max_value, defaults.min_value},
    {"wdm_out", SetupMainWindow::add_channels_2_wdm_out_mixer, &G_WDM_OUT_MIXER_STRIP_LIST,
     &MainWindow::mixer_playback, "mixer_playback", "image/fader_2.png", G_METER_DATA.WDM_OUT_METER,
     defaults.height, defaults.max_value, defaults.min_value},
    {"out", SetupMainWindow::add_channels_2_output_mixer, &G_OUT_MIXER_STRIP_LIST,
     &MainWindow::mixer_output, "mixer_output", "image/fader_3.png", G_METER_DATA.OUTPUT_METER, 200,
     6, -80},
    {"wdm_in", SetupMainWindow::add_channels_2_wdm_in_mixer, &G_WDM_IN_MIXER_STRIP_LIST,
     &MainWindow::mixer_output, "mixer_output", "image/fader_3.png", G_METER_DATA.WDM_IN_METER, 200,
     defaults.max_value, defaults.min_value},
    {"loop_in", SetupMainWindow::add_channels_2_asio_loop_in_mixer,
     &G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST, &MainWindow::mixer_output, "mixer_output",
     "image/fader_3.png", G_METER_DATA.ASIO_LOOP_IN_METER, 200, defaults.max_value,
     defaults.min_value},
};

// A record that every builder accepts, with track names "<prefix>0", ...
Json record(int total, const QString& prefix = "T") {
    Json tracks = Json::object();
    Json mic = Json::object();
    for (int i = 0; i < total; ++i) {
        tracks[std::to_string(i)] = (prefix + QString::number(i)).toStdString();
        // Even positions are mics, so with two tracks only track 0 is one.
        mic[std::to_string(i)] = i % 2 == 0;
    }
    // The "ignored" key checks that builders accept keys they do not read.
    return Json{{"TOTAL", total}, {"TRACKS", tracks}, {"NAME", "Group"},
                {"MIC", mic},     {"START_NUM", 0},   {"ignored", "anything"}};
}

// Lists the strip row's widgets in layout order, the order the tests compare against the global
// lists.
QList<QWidget*> row(const Mixer* mixer) {
    QList<QWidget*> out;
    for (int i = 0; i < mixer->scroll_area_layout->count(); ++i)
        out << mixer->scroll_area_layout->itemAt(i)->widget();
    return out;
}

// Converts to QWidget* so that a global list compares directly with row().
QList<QWidget*> widgets(const QList<ChannelStrip*>& strips) {
    return {strips.begin(), strips.end()};
}

QList<ChannelStrip*>* const allLists[] = {
    &G_IN_MIXER_STRIP_LIST,  &G_ASIO_OUT_MIXER_STRIP_LIST, &G_WDM_OUT_MIXER_STRIP_LIST,
    &G_OUT_MIXER_STRIP_LIST, &G_WDM_IN_MIXER_STRIP_LIST,   &G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST};

// True only when all six global strip lists are empty.
bool allListsEmpty() {
    for (const QList<ChannelStrip*>* list : allLists)
        if (!list->isEmpty())
            return false;
    return true;
}

} // namespace

// Runs against one emulated main window for the whole suite. init gives each test three fresh
// containers, and cleanup deletes strips and containers and zeroes the meter data, so the globals
// do not leak from one test to the next.
class MixerStripsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // An empty string means the session started; otherwise the string holds the reason it
        // failed.
        const QString failure = session.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        window = session.window.get();
        QVERIFY(allListsEmpty()); // building the panel builds no strip
        // From here on, every strip the builders make is recorded and is a RecordingStrip;
        // cleanupTestCase puts back a plain factory.
        channelStripFactory() = [](const ChannelStripOptions& options,
                                   QWidget* parent) -> ChannelStrip* {
            built << options;
            return new RecordingStrip(options, parent);
        };
    }
    void init() {
        // The containers have no parent and the window holds them only through QPointer members,
        // so cleanup deletes them itself.
        window->mixer_input = new Mixer(QStringLiteral("I\nN"), 260);
        window->mixer_playback = new Mixer(QStringLiteral("P\nL\nA\nY"), 260);
        window->mixer_output = new Mixer(QStringLiteral("O\nU\nT"), 230);
        built.clear();
        meterLog.clear();
    }
    void cleanup() {
        SetupMainWindow::deleteAllChannels(*window);
        // Strip deletion is deferred, so posted deletions are flushed before the containers go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window->mixer_input.data();
        delete window->mixer_playback.data();
        delete window->mixer_output.data();
        // Meter arrays are globals shared by all strips of a group; zeroing them stops one test's
        // levels from reaching the next.
        std::memset(&G_METER_DATA, 0, sizeof G_METER_DATA);
    }
    void cleanupTestCase() {
        channelStripFactory() = [](const ChannelStripOptions& o, QWidget* parent) {
            return new ChannelStrip(o, parent);
        };
        session.stop();
    }

    void totalZeroOrNegativeBuildsNothing_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("total");
        for (int g = 0; g < 6; ++g)
            for (int total : {0, -3})
                QTest::addRow("%s %d", groups[g].name, total) << g << total;
    }
    void totalZeroOrNegativeBuildsNothing() {
        QFETCH(int, group);
        QFETCH(int, total);
        delete window->mixer_input.data(); // no container is needed either
        delete window->mixer_playback.data();
        delete window->mixer_output.data();
        // Only TOTAL is given: a count of zero or less returns before any other key or any
        // container is read.
        groups[group].build(*window, Json{{"TOTAL", total}});
        QVERIFY(built.isEmpty());
        QVERIFY(allListsEmpty());
    }

    void totalMustBeAnInteger_data() {
        QTest::addColumn<Json>("total"); // null: missing
        QTest::newRow("missing") << Json();
        QTest::newRow("text") << Json("3");
        // 2.0 is refused even though it is whole, because a float value is not taken as an
        // integer.
        QTest::newRow("float") << Json(2.0);
        QTest::newRow("bool") << Json(true);
        QTest::newRow("array") << Json::array({3});
        // 2^40 does not fit an int, so it is refused like a value that is not an integer.
        QTest::newRow("too large") << Json(std::uint64_t(1) << 40);
    }
    void totalMustBeAnInteger() {
        QFETCH(Json, total);
        Json data = record(2);
        // A null row means the key is removed altogether.
        if (total.is_null())
            data.erase("TOTAL");
        else
            data["TOTAL"] = total;
        try {
            SetupMainWindow::add_channels_2_input_mixer(*window, data);
            QFAIL("the builder should fail");
        } catch (const ConfigError& e) {
            QVERIFY2(QString(e.what()).startsWith("add_channels_2_input_mixer record: "), e.what());
            QVERIFY2(QString(e.what()).contains("'TOTAL'"), e.what());
        }
        // The check comes before any strip is made, so neither the factory nor the row saw
        // anything.
        QVERIFY(built.isEmpty());
        QVERIFY(row(window->mixer_input).isEmpty());
    }

    void eachGroupGetsItsOptions_data() {
        QTest::addColumn<int>("group");
        for (int g = 0; g < 6; ++g)
            QTest::newRow(groups[g].name) << g;
    }
    void eachGroupGetsItsOptions() {
        QFETCH(int, group);
        const GroupCase& c = groups[group];
        test::MovedWidgets moves;
        // Track names carry the group tag, so each strip's name shows which builder made it.
        c.build(*window, record(2, QString(c.name) + "-"));

        QCOMPARE(built.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const ChannelStripOptions& o = built[i];
            QCOMPARE(o.fader_png, c.fader);
            QCOMPARE(groupOf(o), QString(c.name));
            // The booleans add up to the number of flags set, and exactly one must be set.
            const int flags =
                o.isInput + o.isAsioOut + o.isWdmOut + o.isOutput + o.isWdmIn + o.isAsioLoopBackIn;
            QCOMPARE(flags, 1);
            // With START_NUM 0, the index equals the strip's position within this build.
            QCOMPARE(o.index, i);
            QCOMPARE(o.listIndex, i);
            QCOMPARE(o.trackName, QString(c.name) + "-" + QString::number(i));
            QCOMPARE(o.basicName, QStringLiteral("Group"));
            // Only the input group reads MIC.
            QCOMPARE(o.isMic, group == 0 && i == 0);
            // Every strip of a group points at the same shared meter array, not at a copy of its
            // own.
            QCOMPARE(o.meterData, c.meter);
            QCOMPARE(o.height, c.height);
            QCOMPARE(o.max_value, c.max);
            QCOMPARE(o.min_value, c.min);
        }
        // The member pointer picks this group's container from the window.
        Mixer* mixer = window->*c.container;
        QCOMPARE(c.list->size(), 2);
        QCOMPARE(row(mixer), widgets(*c.list));
        // Made under the row's widget, never moved there.
        for (ChannelStrip* strip : *c.list) {
            QCOMPARE(strip->parentWidget(), mixer->outPutScrollAreaWidgetContents);
            QVERIFY(!moves.moved(strip));
        }
    }

    void inputStripsShowLeftToRight() {
        Json data = record(3, "Mic ");
        // MIC values may be numbers; the check below shows that 1 counts as true.
        data["MIC"] = Json{{"0", true}, {"1", false}, {"2", 1}};
        SetupMainWindow::add_channels_2_input_mixer(*window, data);
        Mixer* mixer = window->mixer_input;
        mixer->resize(600, 260);
        mixer->show();
        QVERIFY(QTest::qWaitForWindowExposed(mixer));
        const QList<ChannelStrip*>& strips = G_IN_MIXER_STRIP_LIST;
        QCOMPARE(strips.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(strips[i]->name_label->text(), "Mic " + QString::number(i));
            QVERIFY(strips[i]->isVisible());
            QCOMPARE(strips[i]->y(), 0);
            if (i > 0)
                QVERIFY(strips[i]->x() >= strips[i - 1]->x() + strips[i - 1]->width());
        }
        QCOMPARE((QList<bool>{built[0].isMic, built[1].isMic, built[2].isMic}),
                 (QList<bool>{true, false, true}));
    }

    // Two groups share the playback and three the output container, in build
    // order; a second build of a group adds its new strips, not the old ones.
    void sharedContainersShowWhatWasBuilt() {
        SetupMainWindow::add_channels_2_asio_out_mixer(*window, record(2, "A"));
        SetupMainWindow::add_channels_2_wdm_out_mixer(*window, record(1, "W"));
        SetupMainWindow::add_channels_2_output_mixer(*window, record(1, "O"));
        SetupMainWindow::add_channels_2_asio_loop_in_mixer(*window, record(1, "L"));
        SetupMainWindow::add_channels_2_wdm_in_mixer(*window, record(1, "D"));
        QCOMPARE(row(window->mixer_playback),
                 widgets(G_ASIO_OUT_MIXER_STRIP_LIST) + widgets(G_WDM_OUT_MIXER_STRIP_LIST));
        QCOMPARE(row(window->mixer_output), widgets(G_OUT_MIXER_STRIP_LIST) +
                                                widgets(G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST) +
                                                widgets(G_WDM_IN_MIXER_STRIP_LIST));

        // The second asio-out build adds B0 and B1 after the wdm-out strip, so the row follows
        // build order rather than grouping by kind.
        SetupMainWindow::add_channels_2_asio_out_mixer(*window, record(2, "B"));
        const QList<ChannelStrip*>& asio = G_ASIO_OUT_MIXER_STRIP_LIST;
        // The global list holds both builds: 2 + 2 = 4.
        QCOMPARE(asio.size(), 4);
        QStringList names;
        for (QWidget* strip : row(window->mixer_playback))
            names << static_cast<ChannelStrip*>(strip)->name_label->text();
        QCOMPARE(names, (QStringList{"A0", "A1", "W0", "B0", "B1"}));
        for (ChannelStrip* strip : asio)
            QCOMPARE(strip->parentWidget(), window->mixer_playback->outPutScrollAreaWidgetContents);
    }

    void startNumOffsetsTheIndex_data() {
        // START_NUM may be a number or text; text is trimmed and may carry a sign, and 8.9 is cut
        // to 8.
        QTest::addColumn<Json>("start");
        QTest::addColumn<int>("first");
        QTest::newRow("8") << Json(8) << 8;
        QTest::newRow("text 8") << Json("8") << 8;
        QTest::newRow("text with sign and blanks") << Json(" +8 ") << 8;
        QTest::newRow("8.9 cut") << Json(8.9) << 8;
        QTest::newRow("-2") << Json(-2) << -2;
        QTest::newRow("text -2") << Json("-2") << -2;
    }
    void startNumOffsetsTheIndex() {
        QFETCH(Json, start);
        QFETCH(int, first);
        Json data = record(2, "L");
        data["START_NUM"] = start;
        SetupMainWindow::add_channels_2_asio_loop_in_mixer(*window, data);
        QCOMPARE(built.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // index is START_NUM plus the position, while listIndex counts from 0: with START_NUM
            // 8 the second strip has index 9 and listIndex 1.
            QCOMPARE(built[i].index, first + i);
            QCOMPARE(built[i].listIndex, i);
            QCOMPARE(built[i].trackName, "L" + QString::number(i));
        }
        QCOMPARE(row(window->mixer_output), widgets(G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST));
    }

    // Every one of these fails at position 0, before the first strip.
    void badRecordBuildsNothing_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<Json>("data");
        QTest::addColumn<QString>("named");
        // Row of the loop-in builder in groups, used for every START_NUM row.
        const int loop = 5;
        Json leadingZeros = record(2);
        // Keys must be plain decimal positions, so "00" does not count as position 0.
        leadingZeros["TRACKS"] = Json{{"00", "a"}, {"01", "b"}};
        QTest::newRow("TRACKS keyed 00") << 0 << leadingZeros << "missing key 'TRACKS.0'";
        Json trackArray = record(2);
        trackArray["TRACKS"] = Json::array({"a", "b"});
        QTest::newRow("TRACKS an array") << 1 << trackArray << "key 'TRACKS' is not an object";
        Json noTracks = record(2);
        noTracks.erase("TRACKS");
        // With TRACKS absent, the error still names its first entry, TRACKS.0.
        QTest::newRow("no TRACKS") << 3 << noTracks << "missing key 'TRACKS.0'";
        Json numberTrack = record(2);
        numberTrack["TRACKS"]["0"] = 5;
        QTest::newRow("track name a number")
            << 2 << numberTrack << "key 'TRACKS.0' must be a string, not number";
        Json noName = record(2);
        noName.erase("NAME");
        QTest::newRow("no NAME") << 4 << noName << "missing key 'NAME'";
        Json noMic = record(2);
        noMic.erase("MIC");
        QTest::newRow("no MIC") << 0 << noMic << "missing key 'MIC.0'";
        Json textMic = record(2);
        textMic["MIC"]["0"] = "yes";
        QTest::newRow("MIC entry a text")
            << 0 << textMic << "key 'MIC.0' must be a boolean or a number, not string";
        Json noStart = record(2);
        noStart.erase("START_NUM");
        QTest::newRow("no START_NUM") << loop << noStart << "missing key 'START_NUM'";
        // Text with a fraction or letters, empty text, a bool and null are refused alongside the
        // values beyond int.
        for (const Json& start : {Json("8.5"), Json("eight"), Json(""), Json(true), Json(nullptr),
                                  Json(1e12), Json("99999999999"), Json(" -99999999999")}) {
            Json data = record(2);
            data["START_NUM"] = start;
            // A strip index is used as it stands: a start beyond int is refused.
            QTest::addRow("START_NUM %s", start.dump().c_str())
                << loop << data << "key 'START_NUM' must be a whole number";
        }
        // A top-level array fails before any key is read.
        QTest::newRow("record an array")
            << 0 << Json::array({1}) << "the top-level value is not an object (found array)";
    }
    void badRecordBuildsNothing() {
        QFETCH(int, group);
        QFETCH(Json, data);
        QFETCH(QString, named);
        try {
            groups[group].build(*window, data);
            QFAIL("the builder should fail");
        } catch (const ConfigError& e) {
            // Every message names the builder, then " record: ", then the faulty key.
            QVERIFY2(QString(e.what()).contains(named), e.what());
            QVERIFY2(QString(e.what()).startsWith("add_channels_2_"), e.what());
            QVERIFY2(QString(e.what()).contains(" record: "), e.what());
        }
        QVERIFY(built.isEmpty());
        QVERIFY(allListsEmpty());
    }

    void missingTrackPartWayKeepsTheEarlierStrips() {
        // Strips are built one at a time as entries are read. With TRACKS.2 missing, strips 0 and
        // 1 stay built and listed, and nothing is rolled back.
        Json data = record(4);
        data["TRACKS"].erase("2");
        try {
            SetupMainWindow::add_channels_2_output_mixer(*window, data);
            QFAIL("the builder should fail");
        } catch (const ConfigError& e) {
            QVERIFY2(QString(e.what()).contains("missing key 'TRACKS.2'"), e.what());
        }
        QCOMPARE(G_OUT_MIXER_STRIP_LIST.size(), 2);
        QCOMPARE(row(window->mixer_output), widgets(G_OUT_MIXER_STRIP_LIST));
        QCOMPARE(G_OUT_MIXER_STRIP_LIST[1]->name_label->text(), QStringLiteral("T1"));
    }

    void missingContainerFailsBeforeBuilding_data() {
        QTest::addColumn<int>("group");
        for (int g = 0; g < 6; ++g)
            QTest::newRow(groups[g].name) << g;
    }
    void missingContainerFailsBeforeBuilding() {
        QFETCH(int, group);
        const GroupCase& c = groups[group];
        delete (window->*c.container).data(); // a deleted container counts as missing
        try {
            c.build(*window, record(2));
            QFAIL("the builder should fail");
        } catch (const Error& e) {
            QVERIFY2(QString(e.what()).contains(c.containerName), e.what());
        }
        QVERIFY(built.isEmpty());
        QVERIFY(c.list->isEmpty());
    }

    void deleteAllChannelsEmptiesAllSix() {
        SetupMainWindow::deleteAllChannels(*window); // nothing to delete: no effect
        QVERIFY(allListsEmpty());

        for (const GroupCase& c : groups)
            c.build(*window, record(2));
        QStringList destroyed;
        QList<QPointer<ChannelStrip>> strips;
        for (const QList<ChannelStrip*>* list : allLists)
            for (ChannelStrip* strip : *list) {
                strips << strip;
                const QString tag = groupOf(strip->options());
                // Consecutive strips of one group log their tag only once, so destroyed records
                // the order in which groups were deleted.
                connect(strip, &QObject::destroyed, this, [&destroyed, tag] {
                    if (destroyed.isEmpty() || destroyed.last() != tag)
                        destroyed << tag;
                });
            }
        // Six groups × 2 strips = 12.
        QCOMPARE(strips.size(), 12);

        SetupMainWindow::deleteAllChannels(*window);
        QVERIFY(allListsEmpty());
        for (const QPointer<ChannelStrip>& strip : strips)
            QVERIFY(strip); // alive until the event loop runs
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<ChannelStrip>& strip : strips)
            QVERIFY(!strip);
        // Deletion goes in, out, asio_out, wdm_out, wdm_in, loop_in, which is not the order of the
        // builders' table.
        QCOMPARE(destroyed, (QStringList{"in", "out", "asio_out", "wdm_out", "wdm_in", "loop_in"}));
        for (Mixer* mixer : {window->mixer_input.data(), window->mixer_playback.data(),
                             window->mixer_output.data()}) {
            // deleteAllChannels removes strips only; the containers stay alive with empty rows.
            QVERIFY(mixer);
            QVERIFY(row(mixer).isEmpty());
        }

        // With all lists empty, no strip is refreshed.
        SetupMainWindow::meterFresh(*window);
        QVERIFY(meterLog.isEmpty());
        built.clear();
        SetupMainWindow::add_channels_2_input_mixer(*window, record(1));
        // listIndex starts again at 0 once the lists have been emptied.
        QCOMPARE(built.first().listIndex, 0);
        QCOMPARE(row(window->mixer_input), widgets(G_IN_MIXER_STRIP_LIST));
    }

    void meterFreshReadsEachGroupsSharedArray() {
        for (const GroupCase& c : groups)
            c.build(*window, record(2));
        for (int g = 0; g < 6; ++g)
            for (int i = 0; i < 2; ++i)
                groups[g].meter[i] = -(10.0f * (g + 1) + i);
        meterLog.clear();

        SetupMainWindow::meterFresh(*window);

        // Groups are refreshed in table order, and each group's strips in list order.
        QCOMPARE(meterLog,
                 (QStringList{"in 0", "in 1", "asio_out 0", "asio_out 1", "wdm_out 0", "wdm_out 1",
                              "out 0", "out 1", "wdm_in 0", "wdm_in 1", "loop_in 0", "loop_in 1"}));
        for (int g = 0; g < 6; ++g)
            for (int i = 0; i < 2; ++i) {
                ChannelStrip* strip = (*groups[g].list)[i];
                QCOMPARE(strip->meterLevel(), groups[g].meter[i]);
                // The label shows one decimal place, so -21 reads "-21.0".
                QCOMPARE(strip->meter_label->text(),
                         QString::number(double(groups[g].meter[i]), 'f', 1));
            }

        // One array for the whole group: a new level is seen by every strip.
        G_METER_DATA.INPUT_METER[0] = -3.5f;
        G_METER_DATA.INPUT_METER[1] = -4.5f;
        SetupMainWindow::meterFresh(*window);
        QCOMPARE(G_IN_MIXER_STRIP_LIST[0]->meter_label->text(), QStringLiteral("-3.5"));
        QCOMPARE(G_IN_MIXER_STRIP_LIST[1]->meter_label->text(), QStringLiteral("-4.5"));
    }

    // A caller that drops a container without deleteAllChannels leaves no
    // dangling strip in the lists.
    void stripsDeletedWithTheirContainerLeaveTheLists() {
        SetupMainWindow::add_channels_2_input_mixer(*window, record(2));
        SetupMainWindow::add_channels_2_output_mixer(*window, record(2));
        // Deleting the container deletes its strips as children, and they leave
        // G_IN_MIXER_STRIP_LIST, so the meterFresh below reaches only the output strips.
        delete window->mixer_input.data();
        QVERIFY(G_IN_MIXER_STRIP_LIST.isEmpty());
        QCOMPARE(G_OUT_MIXER_STRIP_LIST.size(), 2);
        SetupMainWindow::meterFresh(*window);
        QCOMPARE(meterLog, (QStringList{"out 0", "out 1"}));
        // The output strips are still listed and are removed the usual way.
        SetupMainWindow::deleteAllChannels(*window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(allListsEmpty());
    }

private:
    // One emulated window serves all tests; it is started in initTestCase and stopped in
    // cleanupTestCase.
    test::EmulatedMainWindow session;
    MainWindow* window = nullptr;
};

// Builds the QApplication and runs the slots in order, with init and cleanup around each test.
QTEST_MAIN(MixerStripsTest)
#include "test_mixer_strips.moc"
