#include "gui/widgets/py_icon_button/py_icon_button.h"

#include "gui/widgets/common/icon_tint.h"

namespace vestrel {

QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - floorDiv(labelWidth, 2) + floorDiv(buttonWidth, 2), p.y() - topMargin);
}

PyIconButton::PyIconButton(const Options& o)
    : IconPushButton(o.parent, o,
                     new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.text_foreground),
                     TooltipOnHover::Show, o.top_margin) {}

QPoint PyIconButton::tooltipPosition(QPoint origin, int labelWidth) const {
    return iconButtonTooltipPos(origin, labelWidth, width(), _top_margin);
}

} // namespace vestrel
