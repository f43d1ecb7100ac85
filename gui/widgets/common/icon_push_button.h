#pragma once

#include "gui/widgets/common/tooltip.h"

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <optional>

class QPainter;

namespace vestrel {

// Where a tooltip label hangs below a button, its right edge 5 px past the
// button's: p is the button's origin in the coordinates of its reference widget.
QPoint tooltipBelowRightEdge(QPoint p, int labelWidth, int buttonWidth, int topMargin);

// Common part of the fixed-size icon buttons: a rounded background and one
// tinted icon in the colours of the last pointer event, an active look that
// overrides them, a left press reported as clicked and a left release as
// released (never the pressed-down state), and a tooltip label.
class IconPushButton : public QPushButton {
    Q_OBJECT
public:
    ~IconPushButton() override;

    void set_active(bool is_active);
    bool is_active() const { return _is_active; }
    void set_icon(const QString& icon_path);
    void change_style(QEvent::Type event);
    void icon_paint(QPainter& qp, const QString& image, const QRect& rect);
    void move_tooltip();

    ToolTip* tooltip() const { return _tooltip; }

protected:
    enum class TooltipOnHover { Show, Never };

    // Built from a button's options, which share these names. parent gives the
    // tooltip's coordinates and is not the Qt parent; tooltip is the button's
    // label, built with o.app_parent as its Qt parent. Without an app_parent
    // the label has no Qt parent, belongs to the button and is never shown.
    // Without a top_margin the tooltip's top lies 6 px below the button.
    template <typename Options>
    IconPushButton(QWidget* parent, const Options& o, ToolTip* tooltip, TooltipOnHover hover,
                   std::optional<int> top_margin = std::nullopt)
        : QPushButton(), _bg_color(o.bg_color), _bg_color_hover(o.bg_color_hover),
          _bg_color_pressed(o.bg_color_pressed), _icon_color(o.icon_color),
          _icon_color_hover(o.icon_color_hover), _icon_color_pressed(o.icon_color_pressed),
          _icon_color_active(o.icon_color_active), _context_color(o.context_color), _top_margin(0),
          _is_active(o.is_active), _set_bg_color(o.bg_color), _set_icon_path(o.icon_path),
          _set_icon_color(o.icon_color), _set_border_radius(o.radius), _parent(parent),
          _app_parent(o.app_parent), _tooltip_text(o.tooltip_text), _tooltip(tooltip),
          _hover(hover) {
        finishSetup(o.width, o.height, o.btn_id, top_margin);
    }

    // The active look; by default the context colour behind the icon in its
    // active colour.
    virtual QColor activeBackground() const { return QColor(_context_color); }
    virtual QColor activeIconColour() const { return QColor(_icon_color_active); }
    // Where the label goes, given the button's origin in parent's coordinates;
    // by default below the button's right edge.
    virtual QPoint tooltipPosition(QPoint origin, int labelWidth) const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QString _bg_color;
    QString _bg_color_hover;
    QString _bg_color_pressed;
    QString _icon_color;
    QString _icon_color_hover;
    QString _icon_color_pressed;
    QString _icon_color_active;
    QString _context_color;
    int _top_margin;
    bool _is_active;
    QString _set_bg_color;
    QString _set_icon_path;
    QString _set_icon_color;
    int _set_border_radius;
    QPointer<QWidget> _parent;
    QPointer<QWidget> _app_parent;
    QString _tooltip_text;
    // Owned by app_parent, which may go first.
    QPointer<ToolTip> _tooltip;

private:
    void finishSetup(int width, int height, const QString& btn_id, std::optional<int> top_margin);

    TooltipOnHover _hover;
};

} // namespace vestrel
