#include "gui/widgets/common/icon_push_button.h"

#include "gui/widgets/common/icon_tint.h"

#include <QMouseEvent>
#include <QPainter>

namespace vestrel {

IconPushButton::IconPushButton(int width, int height, const QString& btn_id,
                               const PointerColours& colours, const QString& icon_path, int radius,
                               bool is_active, QWidget* parent, QWidget* app_parent,
                               ToolTip* tooltip)
    : QPushButton(), _colours(colours), _is_active(is_active), _set_bg_color(colours.bg_color),
      _set_icon_path(icon_path), _set_icon_color(colours.icon_color), _set_border_radius(radius),
      _parent(parent), _app_parent(app_parent), _tooltip(tooltip) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
    setObjectName(btn_id);
    if (!app_parent)
        _tooltip->setParent(this);
    _tooltip->hide();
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
        _set_bg_color = _colours.bg_color_hover;
        _set_icon_color = _colours.icon_color_hover;
        break;
    case QEvent::Leave:
        _set_bg_color = _colours.bg_color;
        _set_icon_color = _colours.icon_color;
        break;
    case QEvent::MouseButtonPress:
        _set_bg_color = _colours.bg_color_pressed;
        _set_icon_color = _colours.icon_color_pressed;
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
    if (_parent && _app_parent && _tooltip) {
        move_tooltip();
        _tooltip->show();
    }
}

void IconPushButton::leaveEvent(QEvent*) {
    change_style(QEvent::Leave);
    if (_tooltip)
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
