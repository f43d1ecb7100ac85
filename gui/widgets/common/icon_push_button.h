#pragma once

#include "gui/widgets/common/tooltip.h"

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QPainter;

namespace vestrel {

// The colours a hand-painted icon button shows at rest, under the pointer and
// while pressed.
struct PointerColours {
    QString bg_color;
    QString bg_color_hover;
    QString bg_color_pressed;
    QString icon_color;
    QString icon_color_hover;
    QString icon_color_pressed;
};

// Common part of the fixed-size icon buttons: a rounded background and one
// tinted icon in the colours of the last pointer event, an active look that
// overrides them, a left press reported as clicked and a left release as
// released (never the pressed-down state), and a tooltip label shown on enter.
class IconPushButton : public QPushButton {
    Q_OBJECT
public:
    void set_active(bool is_active);
    bool is_active() const { return _is_active; }
    void set_icon(const QString& icon_path);
    void change_style(QEvent::Type event);
    void icon_paint(QPainter& qp, const QString& image, const QRect& rect);
    void move_tooltip();

    ToolTip* tooltip() const { return _tooltip; }

protected:
    // parent gives the tooltip's coordinates, app_parent holds the label. The
    // label is shown only when both are given; without app_parent the button
    // keeps it, so it never becomes a window of its own.
    IconPushButton(int width, int height, const QString& btn_id, const PointerColours& colours,
                   const QString& icon_path, int radius, bool is_active, QWidget* parent,
                   QWidget* app_parent, ToolTip* tooltip);

    virtual QColor activeBackground() const = 0;
    virtual QColor activeIconColour() const = 0;
    // Where the label goes, given the button's origin in parent's coordinates.
    virtual QPoint tooltipPosition(QPoint origin, int labelWidth) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PointerColours _colours;
    bool _is_active;
    QString _set_bg_color;
    QString _set_icon_path;
    QString _set_icon_color;
    int _set_border_radius;
    QPointer<QWidget> _parent;
    QPointer<QWidget> _app_parent;
    QPointer<ToolTip> _tooltip;
};

} // namespace vestrel
