#pragma once

#include "gui/core/config_value.h"
#include "gui/widgets/button_description.h"

#include <QString>

#include <vector>

class QObject;

namespace vestrel {

class MainWindow;

// The control panel's operations. Each acts on the main window handed to it
// and keeps what it builds there; the group itself holds no state.
namespace SetupMainWindow {

// Button descriptions for the left menu and the title bar. Nothing passes them
// on, so neither menu gets buttons from them.
const std::vector<ButtonDescription>& add_left_menus();
const std::vector<ButtonDescription>& add_title_bar_menus();

// The navigation button whose press the title bar, the left menu or the left
// column is relaying right now, or null outside such a relay.
QObject* setup_btns(MainWindow& window);

// Builds the panel onto the main window: window set-up, the device, the panel
// page with its controls and handlers, and a first restore of the stored state.
// Nothing is caught: a failure ends start-up.
void setup_gui(MainWindow& window);

// Writes the panel state to "config.ini", then prints "store data for mac".
void storeDataForMac(MainWindow& window);
// Applies the stored panel state through the controls, then prints
// "restore data for mac".
void restoreDataForMac(MainWindow& window);

// Places seven of the eight resize grips for the window's size (custom title
// bar only).
void resize_grips(MainWindow& window);

// Writes the nine keys of G_PANEL_INFO, in their order, from the window; an
// absent control or an unset mute state is stored as null.
void storePannelData(MainWindow& window);
// Applies a panel record: the monitor choice and format codes (through their
// cells to the choice controls and format buttons), the two mute states, then
// the three knobs. Codes are whole numbers, also as text. A missing or unusable
// key throws ConfigError at its step; the steps before it stay done.
void restorePannelData(MainWindow& window, const Json& info);

// Strip builders: each builds TOTAL strips of its group from the input record,
// lists them in the group's shared list and adds them to the group's container.
// A missing or unusable key throws ConfigError at the position that reads it;
// the strips of earlier positions stay. A missing container throws Error
// before any strip is built.
void add_channels_2_input_mixer(MainWindow& window, const Json& input_data);
void add_channels_2_asio_out_mixer(MainWindow& window, const Json& data);
void add_channels_2_wdm_out_mixer(MainWindow& window, const Json& data);
void add_channels_2_output_mixer(MainWindow& window, const Json& input_data);
void add_channels_2_wdm_in_mixer(MainWindow& window, const Json& data);
void add_channels_2_asio_loop_in_mixer(MainWindow& window, const Json& data);

// Schedules every strip of the six groups for deletion and empties the lists.
void deleteAllChannels(MainWindow& window);
// Asks every strip of the six groups to read its level again.
void meterFresh(MainWindow& window);

// The microphone gain readout for a knob value: half the value, then "db".
QString gainText(int value);

} // namespace SetupMainWindow

} // namespace vestrel
