#include "gui/widgets/py_left_column/py_left_button.h"

namespace vestrel {

QPoint leftButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - labelWidth + buttonWidth + 5, p.y() + topMargin);
}

PyLeftButton::PyLeftButton(QWidget* parent, const Options& o)
    : IconPushButton(o.width, o.height, o.btn_id,
                     {o.bg_color, o.bg_color_hover, o.bg_color_pressed, o.icon_color,
                      o.icon_color_hover, o.icon_color_pressed},
                     o.icon_path, o.radius, o.is_active, parent, o.app_parent,
                     new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.context_color,
                                 o.text_foreground, ToolTip::Accent::Right)),
      _bg_color_pressed(o.bg_color_pressed), _context_color(o.context_color),
      _top_margin(height() + 6) {}

QPoint PyLeftButton::tooltipPosition(QPoint origin, int labelWidth) const {
    return leftButtonTooltipPos(origin, labelWidth, width(), _top_margin);
}

} // namespace vestrel
