#include "gui/widgets/py_icon_button/py_icon_button.h"

#include "gui/widgets/common/icon_tint.h"

namespace vestrel {

QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - floorDiv(labelWidth, 2) + floorDiv(buttonWidth, 2), p.y() - topMargin);
}

PyIconButton::PyIconButton(const Options& o)
    : IconPushButton(o.width, o.height, o.btn_id,
                     {o.bg_color, o.bg_color_hover, o.bg_color_pressed, o.icon_color,
                      o.icon_color_hover, o.icon_color_pressed},
                     o.icon_path, o.radius, o.is_active, o.parent, o.app_parent,
                     new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.text_foreground)),
      _icon_color_active(o.icon_color_active), _context_color(o.context_color),
      _top_margin(o.top_margin) {}

QPoint PyIconButton::tooltipPosition(QPoint origin, int labelWidth) const {
    return iconButtonTooltipPos(origin, labelWidth, width(), _top_margin);
}

} // namespace vestrel
