// The panel record and the mixer strip operations of the control panel.

#include "gui/uis/windows/main_window/setup_main_window.h"

#include "main_window.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/channel_strip.h"
#include "gui/uis/windows/main_window/mixer.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"

#include <QFlags>
#include <QHBoxLayout>

#include <array>
#include <climits>
#include <optional>
#include <string>

namespace vestrel::SetupMainWindow {

namespace {

// --- panel record ------------------------------------------------------------

// The record is handed in, by the main window from "pannel.json" or by any
// other caller, so its checks name it rather than a file.
const QString recordSource = QStringLiteral("panel record");

// An absent knob is stored as null, which restoreKnob treats as "none recorded"; a store followed
// by a restore therefore leaves such a knob untouched.
template <typename Knob> Json knobValue(const Knob& knob) {
    return knob ? Json(knob->value) : Json(nullptr);
}

// An unset state becomes null, and restoreMute skips null, so the field stays unset after a round
// trip.
Json stateValue(const std::optional<bool>& state) {
    return state ? Json(*state) : Json(nullptr);
}

// A missing control is skipped silently. The value has already gone to the global or field, so the
// restore carries on for windows that lack some controls.
template <typename Control> void setIfPresent(const Control& control, int value) {
    if (control)
        control->set_value(value);
}

// A monitor code as a number, whatever form the file gave it.
int recordCode(const Json& info, const char* key) {
    // Fraction::Refuse makes a code such as 2.5 an unusable value rather than rounding it to 2.
    return configWholeNumber(info, {key}, recordSource, {WholeNumberForms::Fraction::Refuse, true});
}

// A knob value of the record; null means none was recorded and leaves the knob
// as it is.
template <typename Knob> void restoreKnob(const Knob& knob, const Json& info, const char* key) {
    // configValue runs before the knob test, so a missing key still fails even when the window has
    // no such knob.
    if (configValue(info, {key}, recordSource).is_null() || !knob)
        return;
    knob->set_value(configWholeNumber(info, {key}, recordSource));
}

// A mute state of the record goes to its field and to its button; null means
// none was recorded and leaves both as they are.
template <typename Button>
void restoreMute(std::optional<bool>& field, const Button& button, const Json& info,
                 const char* key) {
    if (configValue(info, {key}, recordSource).is_null())
        return;
    // The null check comes before the conversion so that only a recorded, non-null state is
    // converted.
    const bool state = configTruthValue(info, {key}, recordSource);
    // The field is set before the button, so it holds the state even when the button is absent;
    // for example, true gives a field of true and a button value of 1.
    field = state;
    setIfPresent(button, state ? 1 : 0);
}

// --- mixer strips ------------------------------------------------------------

// What a group's strips get beyond the keywords every strip gets.
enum class Extra {
    Mic = 0x1,       // isMic from the record's MIC entry
    OutHeight = 0x2, // the output strips' height
    OutRange = 0x4,  // the output range, 6 down to -80
    StartNum = 0x8,  // index counted from the record's START_NUM
};
// Declares Extras as a flag set, so a group entry can combine extras, e.g. Extra::OutHeight |
// Extra::OutRange.
Q_DECLARE_FLAGS(Extras, Extra)
Q_DECLARE_OPERATORS_FOR_FLAGS(Extras)

struct Group {
    // Used both in error texts and, with " record", as the source named by config errors.
    const char* builder;
    // The group's shared list, held by reference so that built strips land in it.
    QList<ChannelStrip*>& list;
    // Handed unchanged to every strip of the group.
    float* meterData;
    // A member pointer chosen per group; several groups share one container (mixer_playback,
    // mixer_output).
    QPointer<Mixer> MainWindow::*container;
    const char* containerName;
    const char* fader_png;
    // The strip option set to true for every strip of the group, e.g. isInput.
    bool ChannelStripOptions::*flag;
    Extras extras = {};
};

// Reads TOTAL, checks the container, then builds one strip per position, reading that position's
// keys as it goes. A throw at position 3 keeps strips 0 to 2 in the list and the layout.
void buildGroup(MainWindow& window, const Json& data, const Group& group) {
    const std::string where = group.builder;
    // The values come from the record handed to the builder.
    const QString source = QString::fromLatin1(group.builder) + QStringLiteral(" record");
    const int total = configInt(data, {"TOTAL"}, source);
    // TOTAL of zero or less returns before the container check, so an empty group succeeds even on
    // a window without its container.
    if (total <= 0)
        return;

    // A QPointer reads as null once the mixer has been deleted, which the next check turns into an
    // Error.
    Mixer* mixer = window.*group.container;
    if (!mixer || !mixer->scroll_area_layout)
        throw Error(where + ": the main window has no " + group.containerName + " container");

    for (int i = 0; i < total; ++i) {
        const std::string position = std::to_string(i);
        ChannelStripOptions options;
        options.fader_png = QString::fromLatin1(group.fader_png);
        options.*group.flag = true;
        options.index = i;
        // START_NUM is read again on each pass. CutTowardZero turns 16.9 into 16, so position 0
        // gets index 16 and position 2 gets index 18.
        if (group.extras.testFlag(Extra::StartNum)) {
            // A strip index is used as it stands: a start beyond int is refused.
            const int start = configWholeNumber(data, {"START_NUM"}, source,
                                                {WholeNumberForms::Fraction::CutTowardZero, true});
            // The check runs only for a positive start: with start 10, the last allowed position
            // is INT_MAX - 10.
            if (start > 0 && i > INT_MAX - start)
                throw configValueError(source, {"START_NUM"}, "puts the strip index beyond int");
            options.index = i + start;
        }
        // The list position stays i whatever START_NUM shifts the index to.
        options.listIndex = i;
        // Looked up at the position's decimal text, e.g. "2" for the third strip.
        options.trackName = configString(data, {"TRACKS", position.c_str()}, source);
        // The same NAME goes to every strip of the group.
        options.basicName = configString(data, {"NAME"}, source);
        if (group.extras.testFlag(Extra::Mic))
            options.isMic = configTruthValue(data, {"MIC", position.c_str()}, source);
        options.meterData = group.meterData;
        if (group.extras.testFlag(Extra::OutHeight))
            options.height = G_HEIGHT_OF_OUT_MIXER_STRIP;
        if (group.extras.testFlag(Extra::OutRange)) {
            options.max_value = 6;
            options.min_value = -80;
        }

        ChannelStrip* strip =
            channelStripFactory()(options, mixer->scroll_area_layout->parentWidget());
        if (!strip)
            throw Error(where + ": the strip factory built no strip");
        // A strip deleted with its container leaves its list, so no list holds
        // a dangling strip.
        QList<ChannelStrip*>* list = &group.list;
        QObject::connect(strip, &QObject::destroyed, [list, strip] { list->removeAll(strip); });
        // The list order follows position order, because each strip is appended as it is built.
        list->append(strip);
        mixer->scroll_area_layout->addWidget(strip);
    }
}

} // namespace

// Only updates the in-memory G_PANEL_INFO; nothing is written to a file here.
void storePannelData(MainWindow& window) {
    Json& info = G_PANEL_INFO;
    info["WindowWidth"] = window.width();
    info["WindowHeight"] = window.height();
    info["monitorChoiced"] = G_MONITOR_CHOICED[0];
    info["monitorFormart"] = G_MONITOR_FORMART[0];
    info["speakerValue"] = knobValue(window.speaker_knob);
    info["headphoneValue"] = knobValue(window.hp_knob);
    info["cueValue"] = knobValue(window.cue_knob);
    info["muteStatus"] = stateValue(window.muteStatus);
    info["headphoneMuteStatus"] = stateValue(window.headphoneMuteStatus);
}

void restorePannelData(MainWindow& window, const Json& info) {
    // Both codes are read before any control changes. If the format code fails, the choice global
    // is already updated, but no control has been touched yet.
    G_MONITOR_CHOICED[0] = recordCode(info, "monitorChoiced");
    G_MONITOR_FORMART[0] = recordCode(info, "monitorFormart");

    const int choice = G_MONITOR_CHOICED[0];
    // Exactly one choice control gets 1: code 1 selects the first and code 2 the second, while any
    // other code (0, 3, or -1) selects the third.
    setIfPresent(window.speakr1_choice, choice == 1 ? 1 : 0);
    setIfPresent(window.speaker2_choice, choice == 2 ? 1 : 0);
    setIfPresent(window.speaker3_choice, choice != 1 && choice != 2 ? 1 : 0);

    const int format = G_MONITOR_FORMART[0];
    // Format 6 lights only Button_5_1. An unknown format such as 4 lights only Button_All.
    const bool known = format == 2 || format == 6 || format == 8;
    setIfPresent(window.StButton, format == 2 ? 1 : 0);
    setIfPresent(window.Button_5_1, format == 6 ? 1 : 0);
    setIfPresent(window.Button_7_1, format == 8 ? 1 : 0);
    setIfPresent(window.Button_All, known ? 0 : 1);

    // The mute states come before the knobs, so a bad mute key leaves all three knobs unrestored.
    restoreMute(window.muteStatus, window.mute_button, info, "muteStatus");
    restoreMute(window.headphoneMuteStatus, window.headphoneMuteButton, info,
                "headphoneMuteStatus");

    restoreKnob(window.speaker_knob, info, "speakerValue");
    restoreKnob(window.hp_knob, info, "headphoneValue");
    restoreKnob(window.cue_knob, info, "cueValue");
}

void add_channels_2_input_mixer(MainWindow& window, const Json& input_data) {
    buildGroup(window, input_data,
               {"add_channels_2_input_mixer", G_IN_MIXER_STRIP_LIST, G_METER_DATA.INPUT_METER,
                &MainWindow::mixer_input, "mixer_input", "image/fader_1.png",
                &ChannelStripOptions::isInput, Extra::Mic});
}

void add_channels_2_asio_out_mixer(MainWindow& window, const Json& data) {
    // The ASIO and WDM playback groups share mixer_playback and its fader image, each with its own
    // list and meter data.
    buildGroup(window, data,
               {"add_channels_2_asio_out_mixer", G_ASIO_OUT_MIXER_STRIP_LIST,
                G_METER_DATA.ASIO_OUT_METER, &MainWindow::mixer_playback, "mixer_playback",
                "image/fader_2.png", &ChannelStripOptions::isAsioOut});
}

void add_channels_2_wdm_out_mixer(MainWindow& window, const Json& data) {
    buildGroup(window, data,
               {"add_channels_2_wdm_out_mixer", G_WDM_OUT_MIXER_STRIP_LIST,
                G_METER_DATA.WDM_OUT_METER, &MainWindow::mixer_playback, "mixer_playback",
                "image/fader_2.png", &ChannelStripOptions::isWdmOut});
}

void add_channels_2_output_mixer(MainWindow& window, const Json& input_data) {
    // Only this group gets the 6 to -80 range; the other two groups in mixer_output get the height
    // alone.
    buildGroup(window, input_data,
               {"add_channels_2_output_mixer", G_OUT_MIXER_STRIP_LIST, G_METER_DATA.OUTPUT_METER,
                &MainWindow::mixer_output, "mixer_output", "image/fader_3.png",
                &ChannelStripOptions::isOutput, Extra::OutHeight | Extra::OutRange});
}

void add_channels_2_wdm_in_mixer(MainWindow& window, const Json& data) {
    buildGroup(window, data,
               {"add_channels_2_wdm_in_mixer", G_WDM_IN_MIXER_STRIP_LIST, G_METER_DATA.WDM_IN_METER,
                &MainWindow::mixer_output, "mixer_output", "image/fader_3.png",
                &ChannelStripOptions::isWdmIn, Extra::OutHeight});
}

void add_channels_2_asio_loop_in_mixer(MainWindow& window, const Json& data) {
    // The only group whose index is shifted by START_NUM.
    buildGroup(window, data,
               {"add_channels_2_asio_loop_in_mixer", G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST,
                G_METER_DATA.ASIO_LOOP_IN_METER, &MainWindow::mixer_output, "mixer_output",
                "image/fader_3.png", &ChannelStripOptions::isAsioLoopBackIn,
                Extra::OutHeight | Extra::StartNum});
}

void deleteAllChannels(MainWindow&) {
    const std::array<QList<ChannelStrip*>*, 6> lists = {
        &G_IN_MIXER_STRIP_LIST,       &G_OUT_MIXER_STRIP_LIST,
        &G_ASIO_OUT_MIXER_STRIP_LIST, &G_WDM_OUT_MIXER_STRIP_LIST,
        &G_WDM_IN_MIXER_STRIP_LIST,   &G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST};
    // deleteLater only schedules the deletion, so the strips still exist while the lists are
    // cleared. When they are destroyed later, their removeAll handlers find nothing left to
    // remove.
    for (QList<ChannelStrip*>* list : lists)
        for (ChannelStrip* strip : *list)
            strip->deleteLater();
    for (QList<ChannelStrip*>* list : lists)
        list->clear();
}

void meterFresh(MainWindow&) {
    // Visits the same six lists as deleteAllChannels in another order; each strip re-reads its own
    // meter data.
    const std::array<QList<ChannelStrip*>*, 6> lists = {
        &G_IN_MIXER_STRIP_LIST,      &G_ASIO_OUT_MIXER_STRIP_LIST,
        &G_WDM_OUT_MIXER_STRIP_LIST, &G_OUT_MIXER_STRIP_LIST,
        &G_WDM_IN_MIXER_STRIP_LIST,  &G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST};
    for (QList<ChannelStrip*>* list : lists)
        for (ChannelStrip* strip : *list)
            strip->updateMeter();
}

} // namespace vestrel::SetupMainWindow
