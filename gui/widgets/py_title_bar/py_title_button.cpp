#include "gui/widgets/py_title_bar/py_title_button.h"

namespace vestrel {

PyTitleButton::PyTitleButton(QWidget* parent, const Options& o)
    : IconPushButton(parent, o,
                     new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.context_color,
                                 o.text_foreground, ToolTip::Accent::Right),
                     TooltipOnHover::Never) {}

} // namespace vestrel
