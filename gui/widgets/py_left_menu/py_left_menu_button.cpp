#include "gui/widgets/py_left_menu/py_left_menu_button.h"

#include "gui/core/functions.h"
#include "gui/widgets/common/icon_tint.h"

#include <QMouseEvent>
#include <QPainter>

namespace vestrel {

QPoint leftMenuButtonTooltipPos(QPoint pos, int buttonWidth, int labelHeight) {
    return QPoint(pos.x() + buttonWidth + 5, pos.y() + floorDiv(buttonWidth - labelHeight, 2));
}

PyLeftMenuButton::PyLeftMenuButton(QWidget* app_parent, const QString& text, const Options& o)
    : QPushButton() {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setMaximumHeight(50);
    setMinimumHeight(50);
    setObjectName(o.btn_id);

    _icon_path = Functions::set_svg_icon(o.icon_path);
    _icon_active_menu = Functions::set_svg_icon(o.icon_active_menu);

    _margin = o.margin;
    _dark_one = o.dark_one;
    _dark_three = o.dark_three;
    _dark_four = o.dark_four;
    _bg_one = o.bg_one;
    _context_color = o.context_color;
    _icon_color = o.icon_color;
    _icon_color_hover = o.icon_color_hover;
    _icon_color_pressed = o.icon_color_pressed;
    _icon_color_active = o.icon_color_active;
    _set_icon_color = _icon_color;
    _set_bg_color = _dark_one;
    _set_text_foreground = o.text_foreground;
    _set_text_active = o.text_active;
    _parent = app_parent;
    _is_active = o.is_active;
    _is_active_tab = o.is_active_tab;
    _is_toggle_active = o.is_toggle_active;
    _tooltip_text = o.tooltip_text;

    tooltip = new ToolTip(app_parent, o.tooltip_text, o.dark_one, o.context_color,
                          o.text_foreground, ToolTip::Accent::Left);
    // Without an app parent the label would become a window of its own; the
    // button keeps it instead, hidden for good.
    if (!app_parent)
        tooltip->setParent(this);
    tooltip->hide();
}

void PyLeftMenuButton::set_active(bool is_active) {
    _is_active = is_active;
    if (!is_active) {
        _set_icon_color = _icon_color;
        _set_bg_color = _dark_one;
    }
    repaint();
}

void PyLeftMenuButton::set_active_tab(bool is_active) {
    _is_active_tab = is_active;
    if (!is_active) {
        _set_icon_color = _icon_color;
        _set_bg_color = _dark_one;
    }
    repaint();
}

void PyLeftMenuButton::set_active_toggle(bool is_active) {
    _is_toggle_active = is_active;
}

void PyLeftMenuButton::set_icon(const QString& icon_path) {
    _icon_path = icon_path;
    repaint();
}

void PyLeftMenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setFont(font());

    const int w = width();
    const int h = height();
    const QRect rect_inside(4, 5, w - 8, h - 10);
    const QRect rect_icon(0, 0, 50, h);
    const QRect rect_blue(4, 5, 20, h - 10);
    const QRect rect_inside_active(7, 5, w, h - 10);
    const QRect rect_text(45, 0, w - 50, h);

    if (_is_active || _is_active_tab) {
        p.setBrush(QColor(_is_active ? _context_color : _dark_four));
        p.drawRoundedRect(rect_blue, 8, 8);
        p.setBrush(QColor(_bg_one));
        p.drawRoundedRect(rect_inside_active, 8, 8);
        _set_icon_color = _icon_color_active;
        icon_active(p, _icon_active_menu, w);
        p.setPen(QColor(_set_text_active));
        p.drawText(rect_text, Qt::AlignVCenter, text());
        icon_paint(p, _icon_path, rect_icon, QColor(_set_icon_color));
    } else if (_is_toggle_active) {
        p.setBrush(QColor(_dark_three));
        p.drawRoundedRect(rect_inside, 8, 8);
        p.setPen(QColor(_set_text_foreground));
        p.drawText(rect_text, Qt::AlignVCenter, text());
        icon_paint(p, _icon_path, rect_icon, QColor(_context_color));
    } else {
        p.setBrush(QColor(_set_bg_color));
        p.drawRoundedRect(rect_inside, 8, 8);
        p.setPen(QColor(_set_text_foreground));
        p.drawText(rect_text, Qt::AlignVCenter, text());
        icon_paint(p, _icon_path, rect_icon, QColor(_set_icon_color));
    }
    p.end();
}

void PyLeftMenuButton::icon_paint(QPainter& qp, const QString& image, const QRect& rect,
                                  const QColor& color) {
    const QPixmap icon = tintedPixmap(image, color);
    if (icon.isNull())
        return;
    qp.drawPixmap(centredOffset(rect.width(), icon.width()),
                  centredOffset(rect.height(), icon.height()), icon);
}

void PyLeftMenuButton::icon_active(QPainter& qp, const QString& image, int width) {
    const QPixmap notch = tintedPixmap(image, QColor(_bg_one));
    if (notch.isNull())
        return;
    qp.drawPixmap(width - 5, 0, notch);
}

void PyLeftMenuButton::change_style(QEvent::Type event) {
    switch (event) {
    case QEvent::Enter:
        if (!_is_active) {
            _set_icon_color = _icon_color_hover;
            _set_bg_color = _dark_three;
        }
        break;
    case QEvent::Leave:
        if (!_is_active) {
            _set_icon_color = _icon_color;
            _set_bg_color = _dark_one;
        }
        break;
    case QEvent::MouseButtonPress:
        if (!_is_active) {
            _set_icon_color = _context_color;
            _set_bg_color = _dark_four;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!_is_active) {
            _set_icon_color = _icon_color_hover;
            _set_bg_color = _dark_three;
        }
        break;
    default:
        return;
    }
    repaint();
}

void PyLeftMenuButton::move_tooltip() {
    if (!_parent || !tooltip)
        return;
    const QPoint pos = _parent->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
    tooltip->move(leftMenuButtonTooltipPos(pos, width(), tooltip->height()));
}

void PyLeftMenuButton::enterEvent(QEnterEvent*) {
    change_style(QEvent::Enter);
    // The tooltip stands in for the hidden text of a collapsed menu only.
    if (width() == 50 && !_tooltip_text.isEmpty() && _parent && tooltip) {
        move_tooltip();
        tooltip->show();
    }
}

void PyLeftMenuButton::leaveEvent(QEvent*) {
    change_style(QEvent::Leave);
    if (tooltip)
        tooltip->hide();
}

void PyLeftMenuButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonPress);
    if (tooltip)
        tooltip->hide();
    emit clicked(false);
}

void PyLeftMenuButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    change_style(QEvent::MouseButtonRelease);
    emit released();
}

} // namespace vestrel
