#include "gui/widgets/py_left_column/py_left_button.h"

namespace vestrel {

PyLeftButton::PyLeftButton(QWidget* parent, const Options& o)
    : IconPushButton(setupFrom(parent, o, TooltipOnHover::Show),
                     new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.context_color,
                                 o.text_foreground, ToolTip::Accent::Right)) {}

QPoint PyLeftButton::tooltipPosition(QPoint origin, int labelWidth) const {
    return tooltipBelowRightEdge(origin, labelWidth, width(), _top_margin);
}

} // namespace vestrel
