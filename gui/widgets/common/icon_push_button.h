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

    struct Setup {
        // Gives the tooltip's coordinates; not the Qt parent.
        QWidget* parent = nullptr;
        // Holds the label. Without it the label has no Qt parent, belongs to
        // the button and is never shown.
        QWidget* app_parent = nullptr;
        QString tooltip_text;
        QString btn_id;
        int width = 30;
        int height = 30;
        int radius = 8;
        QString bg_color;
        QString bg_color_hover;
        QString bg_color_pressed;
        QString icon_color;
        QString icon_color_hover;
        QString icon_color_pressed;
        QString icon_color_active;
        QString context_color;
        QString icon_path;
        // None: the tooltip's top lies 6 px below the button's bottom edge.
        std::optional<int> top_margin;
        bool is_active = false;
        TooltipOnHover hover = TooltipOnHover::Show;
    };

    // The buttons' options share these names.
    template <typename Options>
    static Setup setupFrom(QWidget* parent, const Options& o, TooltipOnHover hover,
                           std::optional<int> top_margin = std::nullopt) {
        Setup s;
        s.parent = parent;
        s.app_parent = o.app_parent;
        s.tooltip_text = o.tooltip_text;
        s.btn_id = o.btn_id;
        s.width = o.width;
        s.height = o.height;
        s.radius = o.radius;
        s.bg_color = o.bg_color;
        s.bg_color_hover = o.bg_color_hover;
        s.bg_color_pressed = o.bg_color_pressed;
        s.icon_color = o.icon_color;
        s.icon_color_hover = o.icon_color_hover;
        s.icon_color_pressed = o.icon_color_pressed;
        s.icon_color_active = o.icon_color_active;
        s.context_color = o.context_color;
        s.icon_path = o.icon_path;
        s.top_margin = top_margin;
        s.is_active = o.is_active;
        s.hover = hover;
        return s;
    }

    // tooltip is the button's label, built with setup.app_parent as its parent.
    IconPushButton(const Setup& setup, ToolTip* tooltip);

    // The active look; by default the context colour behind the icon in its
    // active colour.
    virtual QColor activeBackground() const { return QColor(_context_color); }
    virtual QColor activeIconColour() const { return QColor(_icon_color_active); }
    // Where the label goes, given the button's origin in parent's coordinates.
    virtual QPoint tooltipPosition(QPoint origin, int labelWidth) const = 0;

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
    TooltipOnHover _hover;
};

} // namespace vestrel
