#include "gui/widgets/common/icon_push_button.h"

#include "gui/widgets/common/icon_tint.h"

#include <QMouseEvent>
#include <QPainter>

namespace vestrel {

QPoint tooltipBelowRightEdge(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - labelWidth + buttonWidth + 5, p.y() + topMargin);
}

void IconPushButton::finishSetup(int width, int height, const QString& btn_id,
                                 std::optional<int> top_margin) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    setObjectName(btn_id);
    _top_margin = top_margin ? *top_margin : this->height() + 6;
    _tooltip->hide();
}

IconPushButton::~IconPushButton() {
    // Without an app_parent the label has no Qt owner but this button.
    if (_tooltip && !_tooltip->parent())
        delete _tooltip.data();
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
    switch (event) {
    case QEvent::Enter:
    case QEvent::MouseButtonRelease:
        _set_bg_color = _bg_color_hover;
        _set_icon_color = _icon_color_hover;
        break;
    case QEvent::Leave:
        _set_bg_color = _bg_color;
        _set_icon_color = _icon_color;
        break;
    case QEvent::MouseButtonPress:
        _set_bg_color = _bg_color_pressed;
        _set_icon_color = _icon_color_pressed;
        break;
    default:
        return;
    }
    repaint();
}

void IconPushButton::icon_paint(QPainter& qp, const QString& image, const QRect& rect) {
    const QPixmap icon =
        tintedPixmap(image, _is_active ? activeIconColour() : QColor(_set_icon_color));
    if (icon.isNull())
        return;
    qp.drawPixmap(centredOffset(rect.width(), icon.width()),
                  centredOffset(rect.height(), icon.height()), icon);
}

QPoint IconPushButton::tooltipPosition(QPoint origin, int labelWidth) const {
    return tooltipBelowRightEdge(origin, labelWidth, width(), _top_margin);
}

void IconPushButton::move_tooltip() {
    if (!_parent || !_tooltip)
        return;
    const QPoint origin = _parent->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    _tooltip->move(tooltipPosition(origin, _tooltip->width()));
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
    // A label without a holder would show as a window of its own.
    if (_hover == TooltipOnHover::Show && _parent && _app_parent && _tooltip) {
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
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonPress);
    setFocus();
    emit clicked(false);
}

void IconPushButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonRelease);
    emit released();
}

} // namespace vestrel
