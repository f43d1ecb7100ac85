#include "gui/widgets/py_icon_button/py_icon_button.h"

#include "gui/widgets/common/icon_tint.h"

#include <QMouseEvent>
#include <QPainter>

namespace vestrel {

QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin) {
    return QPoint(p.x() - floorDiv(labelWidth, 2) + floorDiv(buttonWidth, 2), p.y() - topMargin);
}

PyIconButton::PyIconButton(const Options& o) : QPushButton() {
    setFixedSize(o.width, o.height);
    setCursor(Qt::PointingHandCursor);
    setObjectName(o.btn_id);

    _bg_color = o.bg_color;
    _bg_color_hover = o.bg_color_hover;
    _bg_color_pressed = o.bg_color_pressed;
    _icon_color = o.icon_color;
    _icon_color_hover = o.icon_color_hover;
    _icon_color_pressed = o.icon_color_pressed;
    _icon_color_active = o.icon_color_active;
    _context_color = o.context_color;
    _top_margin = o.top_margin;
    _is_active = o.is_active;
    _set_bg_color = o.bg_color;
    _set_icon_path = o.icon_path;
    _set_icon_color = o.icon_color;
    _set_border_radius = o.radius;
    _parent = o.parent;
    _app_parent = o.app_parent;
    _tooltip_text = o.tooltip_text;

    _tooltip = new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.text_foreground);
    // Without an app parent the label would become a window of its own; the
    // button keeps it instead, hidden for good.
    if (!o.app_parent)
        _tooltip->setParent(this);
    _tooltip->hide();
}

void PyIconButton::set_active(bool is_active) {
    _is_active = is_active;
    repaint();
}

void PyIconButton::set_icon(const QString& icon_path) {
    _set_icon_path = icon_path;
    repaint();
}

void PyIconButton::change_style(QEvent::Type event) {
    switch (event) {
    case QEvent::Enter:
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
    case QEvent::MouseButtonRelease:
        _set_bg_color = _bg_color_hover;
        _set_icon_color = _icon_color_hover;
        break;
    default:
        return;
    }
    repaint();
}

void PyIconButton::paintEvent(QPaintEvent*) {
    QPainter paint(this);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setBrush(QColor(_is_active ? _context_color : _set_bg_color));
    paint.setPen(Qt::NoPen);
    const QRect rect(0, 0, width(), height());
    paint.drawRoundedRect(rect, _set_border_radius, _set_border_radius);
    icon_paint(paint, _set_icon_path, rect);
    paint.end();
}

void PyIconButton::icon_paint(QPainter& qp, const QString& image, const QRect& rect) {
    const QPixmap icon =
        tintedPixmap(image, QColor(_is_active ? _icon_color_active : _set_icon_color));
    if (icon.isNull())
        return;
    qp.drawPixmap(centredOffset(rect.width(), icon.width()),
                  centredOffset(rect.height(), icon.height()), icon);
}

void PyIconButton::move_tooltip() {
    if (!_parent || !_tooltip)
        return;
    const QPoint p = _parent->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    _tooltip->move(iconButtonTooltipPos(p, _tooltip->width(), width(), _top_margin));
}

void PyIconButton::enterEvent(QEnterEvent*) {
    change_style(QEvent::Enter);
    if (_parent && _app_parent && _tooltip) {
        move_tooltip();
        _tooltip->show();
    }
}

void PyIconButton::leaveEvent(QEvent*) {
    change_style(QEvent::Leave);
    if (_tooltip)
        _tooltip->hide();
}

void PyIconButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonPress);
    setFocus();
    emit clicked(false);
}

void PyIconButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonRelease);
    emit released();
}

} // namespace vestrel
