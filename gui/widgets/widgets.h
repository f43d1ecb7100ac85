#pragma once

// The custom widget library: the sixteen classes the package exports, in
// their fixed order. PyComboBox and PyBlank are not among them; include their
// own folders' headers. InsideNeumorphismEffect shares its module's header
// with OutsideNeumorphismEffect but is not an export of the package.

#include "gui/widgets/py_window/py_window.h"
#include "gui/widgets/py_grips/py_grips.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_credits_bar/py_credits_bar.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "gui/widgets/py_toggle/py_toggle.h"
#include "gui/widgets/py_slider/py_slider.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_icon_button/py_icon_button.h"
#include "gui/widgets/py_line_edit/py_line_edit.h"
#include "gui/widgets/py_table_widget/py_table_widget.h"
#include "gui/widgets/py_meter/py_meter.h"
#include "gui/widgets/py_pan/py_pan.h"
#include "gui/widgets/py_neumorphism/py_neumorphism.h"

namespace vestrel::widgets {

using vestrel::OutsideNeumorphismEffect;
using vestrel::PyCredits;
using vestrel::PyGrips;
using vestrel::PyIconButton;
using vestrel::PyKnob;
using vestrel::PyLeftColumn;
using vestrel::PyLeftMenu;
using vestrel::PyLineEdit;
using vestrel::PyMeter;
using vestrel::PyPan;
using vestrel::PyPushButton;
using vestrel::PySlider;
using vestrel::PyTableWidget;
using vestrel::PyTitleBar;
using vestrel::PyToggle;
using vestrel::PyWindow;

template <typename... Classes> struct ClassList {};

// The exports in their order, for code that walks the whole library.
using Exports = ClassList<PyWindow, PyGrips, PyLeftMenu, PyLeftColumn, PyTitleBar, PyCredits,
                          PyPushButton, PyToggle, PySlider, PyKnob, PyIconButton, PyLineEdit,
                          PyTableWidget, PyMeter, PyPan, OutsideNeumorphismEffect>;

} // namespace vestrel::widgets
