/*
 * Draws and drives the shared icon button. Pointer events choose a background and icon colour pair
 * in change_style, which keeps the pair only when coloursFollowPointer allows it, and then
 * repaints. paintEvent draws the rounded background and a tinted, centred icon, and the active
 * look overrides the kept colours. The tooltip label is made once, hidden, and moved on each enter
 * to sit below the button's right edge, in the coordinates of the widget passed as parent.
 */
#include "gui/widgets/common/icon_push_button.h"

#include "gui/widgets/common/icon_tint.h"

#include <QMouseEvent>
#include <QPainter>

namespace vestrel {

// For example, a 30 px button at (100, 40) with an 80 px label and a top margin of 36 gives (55,
// 76). The label's right edge then lies at 135, 5 px past the button's edge at 130.
QPoint tooltipBelowRightEdge(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - labelWidth + buttonWidth + 5, p.y() + topMargin);
}

IconPushButton::IconPushButton(QWidget* parent, const IconButtonOptions& o,
                               const QString& icon_path, ToolTip::Accent accent,
                               TooltipOnHover hover, QWidget* owner)
    : QPushButton(owner), _bg_color(o.bg_color), _bg_color_hover(o.bg_color_hover),
      _bg_color_pressed(o.bg_color_pressed), _icon_color(o.icon_color),
      _icon_color_hover(o.icon_color_hover), _icon_color_pressed(o.icon_color_pressed),
      _icon_color_active(o.icon_color_active), _context_color(o.context_color),
      _is_active(o.is_active), _set_bg_color(o.bg_color), _set_icon_path(icon_path),
      _set_icon_color(o.icon_color), _set_border_radius(o.radius), _parent(parent),
      _app_parent(o.app_parent), _tooltip_text(o.tooltip_text), _hover(hover) {
    setCursor(Qt::PointingHandCursor);
    setObjectName(o.btn_id);
    // The label's colours and accent are fixed here, when it is made, so later colour changes on
    // the button never reach it.
    _tooltip = new ToolTip(o.app_parent ? o.app_parent : this, o.tooltip_text, o.dark_one,
                           o.context_color, o.text_foreground, accent);
    _tooltip->hide();
}

void IconPushButton::setButtonSize(int width, int height, std::optional<int> top_margin) {
    setFixedSize(width, height);
    // The height is read after setFixedSize, so the default uses the new height: a 30 px button
    // gets 36, and the label starts 6 px below the button's bottom.
    _top_margin = top_margin ? *top_margin : this->height() + 6;
}

void IconPushButton::set_active(bool is_active) {
    _is_active = is_active;
    repaint();
}

void IconPushButton::set_icon(const QString& icon_path) {
    _set_icon_path = icon_path;
    repaint();
}

void IconPushButton::change_style(QEvent::Type event) {
    QString bg;
    QString icon;
    // A release takes the hover colours, not the resting ones, and any other event type returns
    // before a repaint.
    switch (event) {
    case QEvent::Enter:
    case QEvent::MouseButtonRelease:
        bg = _bg_color_hover;
        icon = _icon_color_hover;
        break;
    case QEvent::Leave:
        bg = _bg_color;
        icon = _icon_color;
        break;
    case QEvent::MouseButtonPress:
        bg = _bg_color_pressed;
        icon = pressedIconColour();
        break;
    default:
        return;
    }
    if (coloursFollowPointer()) {
        _set_bg_color = bg;
        _set_icon_color = icon;
    }
    repaint();
}

void IconPushButton::icon_paint(QPainter& qp, const QString& image, const QRect& rect) {
    // An active button keeps its active tint while the pointer moves over it, because the pointer
    // colours are ignored here.
    icon_paint(qp, image, rect, _is_active ? activeIconColour() : QColor(_set_icon_color));
}

void IconPushButton::icon_paint(QPainter& qp, const QString& image, const QRect& rect,
                                const QColor& color) {
    const QPixmap icon = tintedPixmap(image, color);
    // A file that is missing or does not decode draws no icon, but the background is still
    // painted.
    if (icon.isNull())
        return;
    // Only rect's size is used, not its position. A 16 px icon in 30 px sits at 7, and a 17 px
    // icon sits at 6.
    qp.drawPixmap(centredOffset(rect.width(), icon.width()),
                  centredOffset(rect.height(), icon.height()), icon);
}

QPoint IconPushButton::tooltipPosition(QPoint origin, QSize label) const {
    return tooltipBelowRightEdge(origin, label.width(), width(), _top_margin);
}

void IconPushButton::move_tooltip() {
    if (!_parent || !_tooltip)
        return;
    // Mapping through global coordinates works whether or not _parent is an ancestor of the
    // button.
    const QPoint origin = _parent->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    _tooltip->move(tooltipPosition(origin, _tooltip->size()));
}

void IconPushButton::paintEvent(QPaintEvent*) {
    QPainter paint(this);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(_is_active ? activeBackground() : QColor(_set_bg_color));
    const QRect rect(0, 0, width(), height());
    paint.drawRoundedRect(rect, _set_border_radius, _set_border_radius);
    icon_paint(paint, _set_icon_path, rect);
    paint.end();
}

void IconPushButton::enterEvent(QEnterEvent*) {
    change_style(QEvent::Enter);
    // A label without an app_parent hangs on the button and would cover it.
    if (_hover == TooltipOnHover::Show && _parent && _app_parent && _tooltip && tooltipOnEnter()) {
        // The label is moved before it is shown, so it appears in place even if the button has
        // moved since the last hover.
        move_tooltip();
        _tooltip->show();
    }
}

void IconPushButton::leaveEvent(QEvent*) {
    change_style(QEvent::Leave);
    if (_hover == TooltipOnHover::Show && _tooltip)
        _tooltip->hide();
}

void IconPushButton::mousePressEvent(QMouseEvent* event) {
    // QPushButton's press handler is never called, so clicked fires on the press with checked
    // false, and no second clicked follows on release.
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonPress);
    // leftPress runs before clicked, so by default the button already has focus when the slots
    // run.
    leftPress();
    emit clicked(false);
}

void IconPushButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonRelease);
    emit released();
}

} // namespace vestrel
