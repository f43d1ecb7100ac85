#include "gui/widgets/py_left_column/py_left_button.h"

namespace vestrel {

PyLeftButton::PyLeftButton(QWidget* parent, const Options& o)
    : IconPushButton(parent, o,
                     new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.context_color,
                                 o.text_foreground, ToolTip::Accent::Right),
                     TooltipOnHover::Show) {}

} // namespace vestrel
