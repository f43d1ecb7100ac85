// The shared state's initial values, their types and key order, and the panel
// file written from it.

#include "gui/core/json_settings.h"
#include "gui/core/paths.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "support/json_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <type_traits>

using namespace vestrel;
using test::objectKeys;

namespace {
// Reads the record's bytes one by one across all sizeof(T) bytes, padding included, so it passes
// only when every byte of the object is zero, as for a global that nothing has written yet.
template <typename T> bool allZero(const T& record) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    return std::all_of(bytes, bytes + sizeof(T), [](unsigned char b) { return b == 0; });
}
} // namespace

// Qt runs the private slots in the order they are declared. Each one checks part of the shared
// state as the program first sees it, and the last one writes only to a copy of the panel object.
class TestSharedState : public QObject {
    Q_OBJECT

private slots:
    void constants();
    void recordLayouts();
    void cellsAndLists();
    void jsonObjects();
    void panelInfoWrittenInKeyOrder();
};

// The loop compares element i with i, so the eight flags must be exactly 0 to 7 in the listed
// order; for example, G_ASIO_IN_FLAG is element 4 and must equal 4. Each mixer frame height is its
// strip height plus 15 (200 to 215, 240 to 255).
void TestSharedState::constants() {
    QCOMPARE(MAX_CHANNELS, 32);
    const int flags[] = {G_INPUT_FLAG,
                         G_OUTPUT_FLAG,
                         G_WDM_IN_FLAG,
                         G_WDM_OUT_FLAG,
                         G_ASIO_IN_FLAG,
                         G_ASIO_OUT_FLAG,
                         G_ASIO_LOOP_BACK_IN_FLAG,
                         G_ASIO_LOOP_BACK_OUT_FLAG};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(flags[i], i);
    QCOMPARE(G_HEIGHT_OF_OUT_MIXER_STRIP, 200);
    QCOMPARE(G_HEIGHT_OF_OUT_MIXER_FRAME, 215);
    QCOMPARE(G_HEIGHT_OF_IN_MIXER_STRIP, 240);
    QCOMPARE(G_HEIGHT_OF_IN_MIXER_FRAME, 255);
    QCOMPARE(G_HEIGHT_OF_PLAYBACK_MIXER_STRIP, 240);
    QCOMPARE(G_HEIGHT_OF_PLAYBACK_MIXER_FRAME, 255);
    QCOMPARE(G_FIRMWARE_VERSION, QString());
    QCOMPARE(G_DRIVER_VERSION, QString());
}

// Worked numbers: the mix record is 8 × (8192 + 96) = 66304 bytes, with Out at 65536 and AsioLoop
// at 66048, so 32 eight-byte elements follow AsioLoop to reach the end. Both meter records are 768
// bytes: ASIO_LOOP_IN_METER at 640 is the last of six 128-byte arrays, and OUTPUT_METER at 128 is
// the second.
void TestSharedState::recordLayouts() {
    // C layout with natural alignment: the sizes and offsets a native peer would expect.
    QCOMPARE(sizeof(MIXER_MIX_DATA_STRUCT), size_t(8 * (8 * 32 * 32 + 3 * 32)));
    QCOMPARE(offsetof(MIXER_MIX_DATA_STRUCT, Out), size_t(8 * 8 * 32 * 32));
    QCOMPARE(offsetof(MIXER_MIX_DATA_STRUCT, AsioLoop), size_t(8 * (8 * 32 * 32 + 2 * 32)));
    QCOMPARE(sizeof(MIXER_METER_DATA_STRUCT), size_t(6 * 32 * 4));
    QCOMPARE(offsetof(MIXER_METER_DATA_STRUCT, ASIO_LOOP_IN_METER), size_t(5 * 32 * 4));
    QCOMPARE(sizeof(MIXER_METER_DB_DATA_STRUCT), size_t(6 * 32 * 4));
    QCOMPARE(offsetof(MIXER_METER_DB_DATA_STRUCT, OUTPUT_METER), size_t(32 * 4));
    // Subscripting a member of a temporary gives an xvalue, hence qint32&&. So G_METER_DATA holds
    // float elements while MIXER_METER_DATA_STRUCT holds qint32, both 4 bytes wide, which is why
    // it is not of that struct type.
    static_assert(std::is_same_v<decltype(G_METER_DATA.INPUT_METER[0]), float&>);
    static_assert(std::is_same_v<decltype(MIXER_METER_DATA_STRUCT{}.INPUT_METER[0]), qint32&&>);
    QVERIFY(allZero(G_METER_DATA));
    QVERIFY(allZero(G_FADER_DATA));
}

// Only element 0 of each per-device cell is checked: the monitor choice starts at 1, the format at
// 2, the old level at -80, the PID at 0 and the mute button pointer at null.
void TestSharedState::cellsAndLists() {
    QCOMPARE(G_MONITOR_CHOICED[0], 1);
    QCOMPARE(G_MONITOR_FORMART[0], 2);
    QCOMPARE(G_MONITOR_OLD_LEVEL[0], -80);
    QCOMPARE(G_DEVICE_PID[0], 0);
    QCOMPARE(G_MONITOR_MUTE_BUTTON[0], nullptr);
    QVERIFY(G_OUT_MIXER_STRIP_LIST.isEmpty());
    QVERIFY(G_IN_MIXER_STRIP_LIST.isEmpty());
    QVERIFY(G_ASIO_OUT_MIXER_STRIP_LIST.isEmpty());
    QVERIFY(G_WDM_IN_MIXER_STRIP_LIST.isEmpty());
    QVERIFY(G_WDM_OUT_MIXER_STRIP_LIST.isEmpty());
    QVERIFY(G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST.isEmpty());
    // It must be an array, not just something with no elements.
    QVERIFY(G_BUS_SELECTED.is_array() && G_BUS_SELECTED.empty());
}

void TestSharedState::jsonObjects() {
    // All five start as JSON objects with no keys.
    for (const Json* empty : {&G_STORE_CHANNEL_TO_BUS_INFO, &G_BUSES_INFO,
                              &G_ALL_CHANNELS_STEREO_INFO, &G_PANEL_INFO, &G_MIC_INFO}) {
        QVERIFY(empty->is_object());
        QVERIFY(empty->empty());
    }
    // The bus flag starts with one key holding null, and the talk info starts as an array holding
    // one empty object.
    QCOMPARE(G_STORE_BUS_FLAG.dump(), std::string(R"({"SELECTED_BUS_FLAG":null})"));
    QCOMPARE(G_TALK_INFO.dump(), std::string("[{}]"));
    // The key order is insertion order, not alphabetical (sampleRate comes before clock).
    // wdmNumbers is the string "1", not a number.
    QCOMPARE(objectKeys(G_DEVICE_SET_INFO),
             (std::vector<std::string>{"usb_buffer", "audio_buffer", "sampleRate", "clock",
                                       "safemode", "wdmNumbers"}));
    QCOMPARE(G_DEVICE_SET_INFO.dump(),
             std::string(R"({"usb_buffer":48,"audio_buffer":512,"sampleRate":48000,)"
                         R"("clock":"INTERNAL","safemode":"ON","wdmNumbers":"1"})"));
}

void TestSharedState::panelInfoWrittenInKeyOrder() {
    QTemporaryDir dir;
    // The application folder is pointed at the temporary dir and Settings is reset. Both are
    // undone at the end so that later tests see the defaults again.
    paths::setApplicationFolderForTesting(dir.path());
    Settings::resetForTesting();
    QDir().mkpath(dir.path() + "/gui/core/settings");

    // Assigning to a copy leaves the shared object untouched, which the check at the end confirms.
    Json panel = G_PANEL_INFO; // the shared object itself stays empty
    panel["WindowWidth"] = 1000;
    panel["WindowHeight"] = 640;
    // Taken from the shared cells, so the file shows 1 and 2.
    panel["monitorChoiced"] = G_MONITOR_CHOICED[0];
    panel["monitorFormart"] = G_MONITOR_FORMART[0];
    panel["speakerValue"] = -30;
    panel["headphoneValue"] = -20;
    panel["cueValue"] = -10;
    panel["muteStatus"] = 0;
    panel["headphoneMuteStatus"] = 1;
    Settings::storeToJson("pannel.json", panel);

    QFile f(dir.path() + "/gui/core/settings/pannel.json");
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Expected: keys in the order they were written, four-space indentation and no trailing
    // newline.
    QCOMPARE(f.readAll(), QByteArray("{\n"
                                     "    \"WindowWidth\": 1000,\n"
                                     "    \"WindowHeight\": 640,\n"
                                     "    \"monitorChoiced\": 1,\n"
                                     "    \"monitorFormart\": 2,\n"
                                     "    \"speakerValue\": -30,\n"
                                     "    \"headphoneValue\": -20,\n"
                                     "    \"cueValue\": -10,\n"
                                     "    \"muteStatus\": 0,\n"
                                     "    \"headphoneMuteStatus\": 1\n"
                                     "}"));
    QVERIFY(G_PANEL_INFO.empty());
    paths::setApplicationFolderForTesting({});
    Settings::resetForTesting();
}

// Runs under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSharedState)
#include "test_shared_state.moc"
