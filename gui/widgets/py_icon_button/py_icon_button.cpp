/*
 * Places the icon button's tooltip label and sizes the button from its options.
 */
#include "gui/widgets/py_icon_button/py_icon_button.h"

#include "gui/widgets/common/icon_tint.h"

namespace vestrel {

// Example: p = (100, 50), label 45 wide, button 30 wide, margin 40: x = 100 - 22 + 15 = 93, y =
// 10.
QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - floorDiv(labelWidth, 2) + floorDiv(buttonWidth, 2), p.y() - topMargin);
}

PyIconButton::PyIconButton(const Options& o, QWidget* owner)
    : IconPushButton(o.parent, o, o.icon_path, ToolTip::Accent::None, TooltipOnHover::Show, owner) {
    setButtonSize(o.width, o.height, o.top_margin);
}

QPoint PyIconButton::tooltipPosition(QPoint origin, QSize label) const {
    return iconButtonTooltipPos(origin, label.width(), width(), _top_margin);
}

} // namespace vestrel
