/*
 * Every name here is an inline variable or constant, so all translation units that include the
 * header share one instance of each. The shared state holds 32-channel tables of fader gains and
 * meter levels, eight group flags, strip and frame heights, lists of strip pointers, one-element
 * cells, and Json records seeded with defaults. Their values come only from these initialisers,
 * since the header defines no functions.
 */
#pragma once

// Process-wide shared state. Most of it serves mixer strips that the program
// does not build; it is kept with its initial values because the panel file and
// the panel record operations name it.

#include "gui/core/config_value.h"

#include <QList>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace vestrel {

// Only pointers to strips are stored here, so the class need not be complete.
class ChannelStrip;

inline constexpr int MAX_CHANNELS = 32;

// Each 32×32 table holds 8,192 bytes of doubles. Eight tables plus three 32-entry rows make 65,536
// + 768 = 66,304 bytes, which G_FADER_DATA holds in static storage, not on a stack.
struct MIXER_MIX_DATA_STRUCT {
    double AsioLoopFromWdmSpeaker[MAX_CHANNELS][MAX_CHANNELS];
    double AsioLoopFromAsio[MAX_CHANNELS][MAX_CHANNELS];
    double OutFromIn[MAX_CHANNELS][MAX_CHANNELS];
    double OutFromWdm[MAX_CHANNELS][MAX_CHANNELS];
    double OutFromAsio[MAX_CHANNELS][MAX_CHANNELS];
    double WdmMicFromASIO[MAX_CHANNELS][MAX_CHANNELS];
    double WdmMicFromWdmSpeaker[MAX_CHANNELS][MAX_CHANNELS];
    double WdmMicFromIn[MAX_CHANNELS][MAX_CHANNELS];
    double Out[MAX_CHANNELS];
    double WdmMic[MAX_CHANNELS];
    double AsioLoop[MAX_CHANNELS];
};

// One 32-entry qint32 array per group, in the same six groups as the dB record below.
struct MIXER_METER_DATA_STRUCT {
    qint32 INPUT_METER[MAX_CHANNELS];
    qint32 OUTPUT_METER[MAX_CHANNELS];
    qint32 ASIO_OUT_METER[MAX_CHANNELS];
    qint32 WDM_IN_METER[MAX_CHANNELS];
    qint32 WDM_OUT_METER[MAX_CHANNELS];
    qint32 ASIO_LOOP_IN_METER[MAX_CHANNELS];
};

// A float array of this record fits ChannelStripOptions::meterData, which a strip indexes by its
// listIndex, kept below MAX_CHANNELS.
struct MIXER_METER_DB_DATA_STRUCT {
    float INPUT_METER[MAX_CHANNELS];
    float OUTPUT_METER[MAX_CHANNELS];
    float ASIO_OUT_METER[MAX_CHANNELS];
    float WDM_IN_METER[MAX_CHANNELS];
    float WDM_OUT_METER[MAX_CHANNELS];
    float ASIO_LOOP_IN_METER[MAX_CHANNELS];
};

// Zero-initialised records.
inline MIXER_METER_DB_DATA_STRUCT G_METER_DATA{};
inline MIXER_MIX_DATA_STRUCT G_FADER_DATA{};

// Eight group identifiers, consecutive from 0 to 7.
inline constexpr int G_INPUT_FLAG = 0;
inline constexpr int G_OUTPUT_FLAG = 1;
inline constexpr int G_WDM_IN_FLAG = 2;
inline constexpr int G_WDM_OUT_FLAG = 3;
inline constexpr int G_ASIO_IN_FLAG = 4;
inline constexpr int G_ASIO_OUT_FLAG = 5;
inline constexpr int G_ASIO_LOOP_BACK_IN_FLAG = 6;
inline constexpr int G_ASIO_LOOP_BACK_OUT_FLAG = 7;

inline Json G_BUS_SELECTED = Json::array();

// Each frame is 15 px taller than its strip: 200 and 215 for output, 240 and 255 for input and
// playback. 240 is also ChannelStripOptions' default height.
inline constexpr int G_HEIGHT_OF_OUT_MIXER_STRIP = 200;
inline constexpr int G_HEIGHT_OF_OUT_MIXER_FRAME = 215;
inline constexpr int G_HEIGHT_OF_IN_MIXER_STRIP = 240;
inline constexpr int G_HEIGHT_OF_IN_MIXER_FRAME = 255;
inline constexpr int G_HEIGHT_OF_PLAYBACK_MIXER_STRIP = 240;
inline constexpr int G_HEIGHT_OF_PLAYBACK_MIXER_FRAME = 255;

// Mixer strip lists; they start empty.
inline QList<ChannelStrip*> G_OUT_MIXER_STRIP_LIST;
inline QList<ChannelStrip*> G_IN_MIXER_STRIP_LIST;
inline QList<ChannelStrip*> G_ASIO_OUT_MIXER_STRIP_LIST;
inline QList<ChannelStrip*> G_WDM_IN_MIXER_STRIP_LIST;
inline QList<ChannelStrip*> G_WDM_OUT_MIXER_STRIP_LIST;
inline QList<ChannelStrip*> G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST;

// One-element cells shared by every user of the name.
inline std::array<int, 1> G_MONITOR_CHOICED{1};
inline std::array<int, 1> G_MONITOR_FORMART{2};
inline std::array<int, 1> G_MONITOR_OLD_LEVEL{-80};
inline std::array<int, 1> G_DEVICE_PID{0};
// The "MUTE" button once built; null again when its window is gone.
inline std::array<QPointer<QPushButton>, 1> G_MONITOR_MUTE_BUTTON{};

inline Json G_STORE_CHANNEL_TO_BUS_INFO = Json::object();
// The key is present from the start, with a null value.
inline Json G_STORE_BUS_FLAG = Json{{"SELECTED_BUS_FLAG", nullptr}};
inline Json G_BUSES_INFO = Json::object();
inline Json G_ALL_CHANNELS_STEREO_INFO = Json::object();
inline Json G_PANEL_INFO = Json::object();
// usb_buffer, audio_buffer and sampleRate are numbers, while clock, safemode and wdmNumbers are
// strings, so wdmNumbers is the text "1", not the number 1.
inline Json G_DEVICE_SET_INFO = Json{
    {"usb_buffer", 48},     {"audio_buffer", 512}, {"sampleRate", 48000},
    {"clock", "INTERNAL"}, {"safemode", "ON"},    {"wdmNumbers", "1"},
};
// An array holding one empty object, so element 0 exists before anything is stored.
inline Json G_TALK_INFO = Json::array({Json::object()});
inline Json G_MIC_INFO = Json::object();

// Both version strings are empty until something assigns them.
inline QString G_FIRMWARE_VERSION;
inline QString G_DRIVER_VERSION;

} // namespace vestrel
