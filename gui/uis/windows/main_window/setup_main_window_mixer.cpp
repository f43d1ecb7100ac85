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
#include <QRegularExpression>

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace vestrel::SetupMainWindow {

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ConfigError(where + ": " + what);
}

std::string quoted(const std::string& key) {
    return "\"" + key + "\"";
}

const Json& requireKey(const Json& record, const std::string& key, const std::string& where) {
    if (!record.is_object())
        fail(where, "the record is not a JSON object");
    const auto it = record.find(key);
    if (it == record.end())
        fail(where, "missing key " + quoted(key));
    return *it;
}

enum class Fraction { Refuse, CutTowardZero };

// A whole number that fits an int: a JSON integer, a number (whose fraction is
// refused or cut toward zero), or, where `text` allows, a text holding a whole
// decimal number with an optional sign and surrounding blanks.
std::optional<int> wholeNumber(const Json& value, Fraction fraction, bool text) {
    double number = 0;
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX))
                return std::nullopt;
            return static_cast<int>(u);
        }
        number = static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        number = value.get<double>();
        if (!std::isfinite(number))
            return std::nullopt;
        if (fraction == Fraction::Refuse && number != std::trunc(number))
            return std::nullopt;
        number = std::trunc(number);
    } else if (text && value.is_string()) {
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
        const QString trimmed = QString::fromStdString(value.get<std::string>()).trimmed();
        if (!whole.match(trimmed).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qlonglong parsed = trimmed.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        number = static_cast<double>(parsed);
    } else {
        return std::nullopt;
    }
    if (number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

int requireWholeNumber(const Json& record, const std::string& key, Fraction fraction, bool text,
                       const std::string& where) {
    const Json& value = requireKey(record, key, where);
    if (const auto number = wholeNumber(value, fraction, text))
        return *number;
    fail(where, quoted(key) + " is not a whole number: " + value.dump());
}

// A truth value as a JSON boolean or a number (non-zero is true).
std::optional<bool> truthValue(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    return std::nullopt;
}

// --- panel record ------------------------------------------------------------

const std::string recordWhere = "panel record";

template <typename Knob> Json knobValue(const Knob& knob) {
    return knob ? Json(knob->value) : Json(nullptr);
}

Json stateValue(const std::optional<bool>& state) {
    return state ? Json(*state) : Json(nullptr);
}

template <typename Control> void setIfPresent(const Control& control, int value) {
    if (control)
        control->set_value(value);
}

// A knob value of the record; null means none was recorded and leaves the knob
// as it is.
template <typename Knob> void restoreKnob(const Knob& knob, const Json& info, const char* key) {
    const Json& value = requireKey(info, key, recordWhere);
    if (value.is_null() || !knob)
        return;
    const auto number = wholeNumber(value, Fraction::Refuse, false);
    if (!number)
        fail(recordWhere, quoted(key) + " is not a whole number: " + value.dump());
    knob->set_value(*number);
}

// A mute state of the record goes to its field and to its button; null means
// none was recorded and leaves both as they are.
template <typename Button>
void restoreMute(std::optional<bool>& field, const Button& button, const Json& info,
                 const char* key) {
    const Json& value = requireKey(info, key, recordWhere);
    if (value.is_null())
        return;
    const auto state = truthValue(value);
    if (!state)
        fail(recordWhere, quoted(key) + " is not a truth value: " + value.dump());
    field = *state;
    setIfPresent(button, *state ? 1 : 0);
}

// --- mixer strips ------------------------------------------------------------

// What a group's strips get beyond the keywords every strip gets.
enum class Extra {
    Mic = 0x1,       // isMic from the record's MIC entry
    OutHeight = 0x2, // the output strips' height
    OutRange = 0x4,  // the output range, 6 down to -80
    StartNum = 0x8,  // index counted from the record's START_NUM
};
Q_DECLARE_FLAGS(Extras, Extra)
Q_DECLARE_OPERATORS_FOR_FLAGS(Extras)

struct Group {
    const char* builder;
    QList<ChannelStrip*>& list;
    float* meterData;
    QPointer<Mixer> MainWindow::*container;
    const char* containerName;
    const char* fader_png;
    bool ChannelStripOptions::*flag;
    Extras extras = {};
};

QString requireText(const Json& value, const std::string& what, const std::string& where) {
    if (!value.is_string())
        fail(where, what + " is not a text: " + value.dump());
    return QString::fromStdString(value.get<std::string>());
}

const Json& requireEntry(const Json& data, const char* key, const std::string& position,
                         const std::string& where) {
    const Json& table = requireKey(data, key, where);
    if (!table.is_object())
        fail(where, quoted(key) + " is not a JSON object");
    const auto it = table.find(position);
    if (it == table.end())
        fail(where, quoted(key) + " has no entry " + quoted(position));
    return *it;
}

void buildGroup(MainWindow& window, const Json& data, const Group& group) {
    const std::string where = group.builder;
    const Json& totalValue = requireKey(data, "TOTAL", where);
    if (!totalValue.is_number_integer())
        fail(where, "\"TOTAL\" is not an integer: " + totalValue.dump());
    const auto total = wholeNumber(totalValue, Fraction::Refuse, false);
    if (!total)
        fail(where, "\"TOTAL\" is out of range: " + totalValue.dump());
    if (*total <= 0)
        return;

    Mixer* mixer = window.*group.container;
    if (!mixer || !mixer->scroll_area_layout)
        throw Error(where + ": the main window has no " + group.containerName + " container");

    for (int i = 0; i < *total; ++i) {
        const std::string position = std::to_string(i);
        ChannelStripOptions options;
        options.fader_png = QString::fromLatin1(group.fader_png);
        options.*group.flag = true;
        options.index = i;
        if (group.extras.testFlag(Extra::StartNum)) {
            const int start =
                requireWholeNumber(data, "START_NUM", Fraction::CutTowardZero, true, where);
            if ((start > 0 && i > INT_MAX - start))
                fail(where, "\"START_NUM\" puts the strip index out of range");
            options.index = i + start;
        }
        options.listIndex = i;
        options.trackName = requireText(requireEntry(data, "TRACKS", position, where),
                                        "\"TRACKS\" entry " + quoted(position), where);
        options.basicName = requireText(requireKey(data, "NAME", where), "\"NAME\"", where);
        if (group.extras.testFlag(Extra::Mic)) {
            const Json& mic = requireEntry(data, "MIC", position, where);
            const auto isMic = truthValue(mic);
            if (!isMic)
                fail(where,
                     "\"MIC\" entry " + quoted(position) + " is not a truth value: " + mic.dump());
            options.isMic = *isMic;
        }
        options.meterData = group.meterData;
        if (group.extras.testFlag(Extra::OutHeight))
            options.height = G_HEIGHT_OF_OUT_MIXER_STRIP;
        if (group.extras.testFlag(Extra::OutRange)) {
            options.max_value = 6;
            options.min_value = -80;
        }

        ChannelStrip* strip = channelStripFactory()(options);
        if (!strip)
            throw Error(where + ": the strip factory built no strip");
        // A strip deleted with its container leaves its list, so no list holds
        // a dangling strip.
        QList<ChannelStrip*>* list = &group.list;
        QObject::connect(strip, &QObject::destroyed, [list, strip] { list->removeAll(strip); });
        list->append(strip);
        mixer->scroll_area_layout->addWidget(strip);
    }
}

} // namespace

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
    G_MONITOR_CHOICED[0] =
        requireWholeNumber(info, "monitorChoiced", Fraction::Refuse, true, recordWhere);
    G_MONITOR_FORMART[0] =
        requireWholeNumber(info, "monitorFormart", Fraction::Refuse, true, recordWhere);

    const int choice = G_MONITOR_CHOICED[0];
    setIfPresent(window.speakr1_choice, choice == 1 ? 1 : 0);
    setIfPresent(window.speaker2_choice, choice == 2 ? 1 : 0);
    setIfPresent(window.speaker3_choice, choice != 1 && choice != 2 ? 1 : 0);

    const int format = G_MONITOR_FORMART[0];
    const bool known = format == 2 || format == 6 || format == 8;
    setIfPresent(window.StButton, format == 2 ? 1 : 0);
    setIfPresent(window.Button_5_1, format == 6 ? 1 : 0);
    setIfPresent(window.Button_7_1, format == 8 ? 1 : 0);
    setIfPresent(window.Button_All, known ? 0 : 1);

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
    for (QList<ChannelStrip*>* list : lists)
        for (ChannelStrip* strip : *list)
            strip->deleteLater();
    for (QList<ChannelStrip*>* list : lists)
        list->clear();
}

void meterFresh(MainWindow&) {
    const std::array<QList<ChannelStrip*>*, 6> lists = {
        &G_IN_MIXER_STRIP_LIST,      &G_ASIO_OUT_MIXER_STRIP_LIST,
        &G_WDM_OUT_MIXER_STRIP_LIST, &G_OUT_MIXER_STRIP_LIST,
        &G_WDM_IN_MIXER_STRIP_LIST,  &G_ASIO_LOOP_BACK_IN_MIXER_STRIP_LIST};
    for (QList<ChannelStrip*>* list : lists)
        for (ChannelStrip* strip : *list)
            strip->updateMeter();
}

} // namespace vestrel::SetupMainWindow
