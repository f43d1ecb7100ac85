#include "gui/widgets/py_title_bar/py_title_button.h"

#include "gui/widgets/common/icon_tint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace vestrel {

PyTitleButton::PyTitleButton(QWidget* parent, const Options& o) : QPushButton(nullptr) {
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
    _top_margin = height() + 6;
    _is_active = o.is_active;
    _set_bg_color = o.bg_color;
    _set_icon_path = o.icon_path;
    _set_icon_color = o.icon_color;
    _set_border_radius = o.radius;
    _parent = parent;
    _app_parent = o.app_parent;
    _tooltip_text = o.tooltip_text;
    _tooltip = new ToolTip(o.app_parent, o.tooltip_text, o.dark_one, o.context_color,
                           o.text_foreground, ToolTip::Accent::Right);
    _tooltip->hide();
}

PyTitleButton::~PyTitleButton() {
    // Without an app_parent the label has no Qt owner but this button.
    if (_tooltip && !_tooltip->parent())
        delete _tooltip.data();
}

void PyTitleButton::set_active(bool is_active) {
    _is_active = is_active;
    repaint();
}

void PyTitleButton::change_style(QEvent::Type event) {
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

void PyTitleButton::icon_paint(QPainter& qp, const QString& image, const QRect& rect) {
    const QPixmap icon =
        tintedPixmap(image, QColor(_is_active ? _icon_color_active : _set_icon_color));
    if (icon.isNull())
        return;
    // Halves toward zero, so an icon larger than the button is still centred.
    qp.drawPixmap((rect.width() - icon.width()) / 2, (rect.height() - icon.height()) / 2, icon);
}

void PyTitleButton::set_icon(const QString& icon_path) {
    _set_icon_path = icon_path;
    repaint();
}

void PyTitleButton::move_tooltip() {
    const QPoint gp = mapToGlobal(QPoint(0, 0));
    const QPoint pos = _parent ? _parent->mapFromGlobal(gp) : gp;
    if (!_tooltip)
        return;
    const int x = pos.x() - _tooltip->width() + width() + 5;
    const int y = pos.y() + _top_margin;
    _tooltip->move(x, y);
}

void PyTitleButton::paintEvent(QPaintEvent*) {
    QPainter paint(this);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(QColor(_is_active ? _context_color : _set_bg_color));
    const QRect rect(0, 0, width(), height());
    paint.drawRoundedRect(rect, _set_border_radius, _set_border_radius);
    icon_paint(paint, _set_icon_path, rect);
    paint.end();
}

void PyTitleButton::enterEvent(QEnterEvent*) {
    change_style(QEvent::Enter);
}

void PyTitleButton::leaveEvent(QEvent*) {
    change_style(QEvent::Leave);
}

void PyTitleButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonPress);
    setFocus();
    emit clicked();
}

void PyTitleButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonRelease);
    emit released();
}

} // namespace vestrel
