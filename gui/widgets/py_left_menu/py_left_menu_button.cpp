/*
 * Provides the left menu's hand-painted button. The constructor maps the menu colours onto the
 * shared IconPushButton options through sharedOptions and fixes the height at 50. set_active and
 * set_active_tab change their mark, reset the colours when the mark is cleared, and repaint;
 * paintEvent then picks one of three looks from the marks. The tooltip is placed to the right of
 * the button and shown on enter only when the button is 50 px wide.
 */
#include "gui/widgets/py_left_menu/py_left_menu_button.h"

#include "gui/core/functions.h"
#include "gui/widgets/common/icon_tint.h"

#include <QPainter>

namespace vestrel {

namespace {
// The shared part in the menu's colours: dark_one at rest, dark_three under
// the pointer, dark_four pressed.
IconButtonOptions sharedOptions(QWidget* app_parent, const PyLeftMenuButtonOptions& o) {
    IconButtonOptions s;
    s.app_parent = app_parent;
    s.tooltip_text = o.tooltip_text;
    s.btn_id = o.btn_id;
    s.bg_color = o.dark_one;
    s.bg_color_hover = o.dark_three;
    s.bg_color_pressed = o.dark_four;
    s.icon_color = o.icon_color;
    s.icon_color_hover = o.icon_color_hover;
    s.icon_color_pressed = o.icon_color_pressed;
    s.icon_color_active = o.icon_color_active;
    s.dark_one = o.dark_one;
    s.context_color = o.context_color;
    s.text_foreground = o.text_foreground;
    s.is_active = o.is_active;
    return s;
}
} // namespace

QPoint leftMenuButtonTooltipPos(QPoint pos, int buttonWidth, int labelHeight) {
    // Centring uses the width because the tooltip only shows at width 50, which equals the fixed
    // height. For example, a 30-px label with origin (0, 100) goes to (55, 110).
    return QPoint(pos.x() + buttonWidth + 5, pos.y() + floorDiv(buttonWidth - labelHeight, 2));
}

PyLeftMenuButton::PyLeftMenuButton(QWidget* app_parent, const QString& text, const Options& o,
                                   QWidget* parent)
    : IconPushButton(app_parent, sharedOptions(app_parent, o), Functions::set_svg_icon(o.icon_path),
                     ToolTip::Accent::Left, TooltipOnHover::Show, parent),
      _icon_active_menu(Functions::set_svg_icon(o.icon_active_menu)), _margin(o.margin),
      _bg_one(o.bg_one), _set_text_foreground(o.text_foreground), _set_text_active(o.text_active),
      _is_active_tab(o.is_active_tab), _is_toggle_active(o.is_toggle_active) {
    setText(text);
    setMaximumHeight(50);
    setMinimumHeight(50);
}

void PyLeftMenuButton::restColours() {
    // Undoes the active icon colour that paintEvent writes into _set_icon_color, so a cleared
    // button paints in its rest colours.
    _set_icon_color = _icon_color;
    _set_bg_color = _bg_color;
}

void PyLeftMenuButton::set_active(bool is_active) {
    _is_active = is_active;
    if (!is_active)
        restColours();
    repaint();
}

void PyLeftMenuButton::set_active_tab(bool is_active) {
    _is_active_tab = is_active;
    if (!is_active)
        restColours();
    repaint();
}

void PyLeftMenuButton::set_active_toggle(bool is_active) {
    _is_toggle_active = is_active;
}

void PyLeftMenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setFont(font());

    const int w = width();
    const int h = height();
    // With w 240 and h 50, the inner rect is (4, 5, 232, 40) and the strip (4, 5, 20, 40). The
    // active rect is (7, 5, 240, 40), which runs past the right edge, and the text box is (45, 0,
    // 190, 50).
    const QRect rect_inside(4, 5, w - 8, h - 10);
    const QRect rect_icon(0, 0, 50, h);
    const QRect rect_blue(4, 5, 20, h - 10);
    const QRect rect_inside_active(7, 5, w, h - 10);
    const QRect rect_text(45, 0, w - 50, h);

    if (_is_active || _is_active_tab) {
        // The active mark wins and draws a context-colour strip; a tab mark alone draws it in the
        // pressed colour. The strip shows only at the left, where the active rect starts 3 px
        // later.
        p.setBrush(QColor(_is_active ? _context_color : _bg_color_pressed));
        p.drawRoundedRect(rect_blue, 8, 8);
        p.setBrush(QColor(_bg_one));
        p.drawRoundedRect(rect_inside_active, 8, 8);
        // This stays set after the paint until restColours runs.
        _set_icon_color = _icon_color_active;
        icon_active(p, _icon_active_menu, w);
        p.setPen(QColor(_set_text_active));
        p.drawText(rect_text, Qt::AlignVCenter, text());
        icon_paint(p, _set_icon_path, rect_icon, QColor(_set_icon_color));
    } else if (_is_toggle_active) {
        p.setBrush(QColor(_bg_color_hover));
        p.drawRoundedRect(rect_inside, 8, 8);
        p.setPen(QColor(_set_text_foreground));
        p.drawText(rect_text, Qt::AlignVCenter, text());
        // The toggle's icon is tinted in the context colour whatever the pointer state.
        icon_paint(p, _set_icon_path, rect_icon, QColor(_context_color));
    } else {
        p.setBrush(QColor(_set_bg_color));
        p.drawRoundedRect(rect_inside, 8, 8);
        p.setPen(QColor(_set_text_foreground));
        p.drawText(rect_text, Qt::AlignVCenter, text());
        icon_paint(p, _set_icon_path, rect_icon, QColor(_set_icon_color));
    }
    p.end();
}

void PyLeftMenuButton::icon_active(QPainter& qp, const QString& image, int width) {
    const QPixmap notch = tintedPixmap(image, QColor(_bg_one));
    // An image that yields no pixmap draws no notch.
    if (notch.isNull())
        return;
    qp.drawPixmap(width - 5, 0, notch);
}

QPoint PyLeftMenuButton::tooltipPosition(QPoint origin, QSize label) const {
    return leftMenuButtonTooltipPos(origin, width(), label.height());
}

bool PyLeftMenuButton::tooltipOnEnter() const {
    return width() == 50 && !_tooltip_text.isEmpty();
}

void PyLeftMenuButton::leftPress() {
    if (_tooltip)
        _tooltip->hide();
}

} // namespace vestrel
