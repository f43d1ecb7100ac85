/*
 * Builds an IconPushButton with a right-accented tooltip that is never shown on hover, sized from
 * the options.
 */
#include "gui/widgets/py_title_bar/py_title_button.h"

namespace vestrel {

PyTitleButton::PyTitleButton(QWidget* parent, const Options& o, QWidget* owner)
    : IconPushButton(parent, o, o.icon_path, ToolTip::Accent::Right, TooltipOnHover::Never, owner) {
    setButtonSize(o.width, o.height);
}

} // namespace vestrel
