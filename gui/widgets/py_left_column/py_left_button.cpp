/*
 * Passes the options and icon path to IconPushButton with a right-accented hover tooltip, then
 * fixes the button's size.
 */
#include "gui/widgets/py_left_column/py_left_button.h"

namespace vestrel {

PyLeftButton::PyLeftButton(QWidget* parent, const Options& o, QWidget* owner)
    : IconPushButton(parent, o, o.icon_path, ToolTip::Accent::Right, TooltipOnHover::Show, owner) {
    setButtonSize(o.width, o.height);
}

} // namespace vestrel
