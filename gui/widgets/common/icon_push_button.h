#pragma once

#include "gui/widgets/common/tooltip.h"

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

namespace vestrel {

// How every widget of this library gets its Qt parent: as Qt's own widgets
// do, from its constructor, when it is made; the parent-child tree owns it
// from then on. The argument is named parent and, unless the widget cannot do
// without one (the grips, the tooltip label), comes last and defaults to none.
// Where a widget's own parent means something else (the main window, the
// tooltip's reference, the frame the left menu animates), the Qt parent is
// named owner. A widget is made under the parent it ends with, in the order it
// stands there; one kept but placed nowhere is a hidden child. A look sized
// from the width when made takes the width of a widget made apart
// (new_widget_width.h), so it is the same under any parent. Timers and
// animation groups are children of the widget or window they serve, and no
// destructor deletes children. Two cases stay outside the tree, held in a
// unique_ptr: the tray icon, a hidden top-level window of its own, and the
// left menu with its frame, built but placed nowhere, which a widget parent
// would put into the window tree.

// The arguments the fixed-size icon buttons share, with their common defaults.
struct IconButtonOptions {
    // The widget that holds the tooltip label.
    QWidget* app_parent = nullptr;
    QString tooltip_text;
    QString btn_id; // empty: no object name
    int width = 30;
    int height = 30;
    int radius = 8;
    QString bg_color = QStringLiteral("#343b48");
    QString bg_color_hover = QStringLiteral("#3c4454");
    QString bg_color_pressed = QStringLiteral("#2c313c");
    QString icon_color = QStringLiteral("#c3ccdf");
    QString icon_color_hover = QStringLiteral("#dce1ec");
    QString icon_color_pressed = QStringLiteral("#edf0f5");
    QString icon_color_active = QStringLiteral("#f5f6f9");
    QString dark_one = QStringLiteral("#1b1e23");
    QString context_color = QStringLiteral("#568af2");
    QString text_foreground = QStringLiteral("#8a95aa");
    bool is_active = false;
};

// Where a tooltip label hangs below a button, its right edge 5 px past the
// button's: p is the button's origin in the coordinates of its reference widget.
QPoint tooltipBelowRightEdge(QPoint p, int labelWidth, int buttonWidth, int topMargin);

// Common part of the hand-painted icon buttons: a tinted icon, by default on a
// rounded background, in the colours of the last pointer event, an active look
// that overrides them, a left press reported as clicked and a left release as
// released (never the pressed-down state), and a tooltip label.
class IconPushButton : public QPushButton {
    Q_OBJECT
public:
    virtual void set_active(bool is_active);
    bool is_active() const { return _is_active; }
    void set_icon(const QString& icon_path);
    // The colours of a pointer event (enter, leave, left press or release),
    // then a repaint; other events change nothing.
    void change_style(QEvent::Type event);
    // The icon in the current colour, or in the active one while active.
    void icon_paint(QPainter& qp, const QString& image, const QRect& rect);
    // The icon tinted in one colour, centred in rect's size.
    void icon_paint(QPainter& qp, const QString& image, const QRect& rect, const QColor& color);
    void move_tooltip();

    ToolTip* tooltip() const { return _tooltip; }

protected:
    enum class TooltipOnHover { Show, Never };

    // parent gives the tooltip's coordinates and is not the Qt parent, which
    // is owner. The label is made under o.app_parent; without one it hangs on
    // the button itself and is never shown.
    IconPushButton(QWidget* parent, const IconButtonOptions& o, const QString& icon_path,
                   ToolTip::Accent accent, TooltipOnHover hover, QWidget* owner);

    // Fixes the button's size. Without a top_margin the tooltip's top lies
    // 6 px below the button.
    void setButtonSize(int width, int height, std::optional<int> top_margin = std::nullopt);

    // The active look; by default the context colour behind the icon in its
    // active colour.
    virtual QColor activeBackground() const { return QColor(_context_color); }
    virtual QColor activeIconColour() const { return QColor(_icon_color_active); }
    // Whether pointer events change the current colours (the repaint happens
    // either way), and the icon colour of a press.
    virtual bool coloursFollowPointer() const { return true; }
    virtual const QString& pressedIconColour() const { return _icon_color_pressed; }
    // Where the label goes, given the button's origin in parent's coordinates;
    // by default below the button's right edge.
    virtual QPoint tooltipPosition(QPoint origin, QSize label) const;
    // Whether an enter shows the label of a button that shows it on hover.
    virtual bool tooltipOnEnter() const { return true; }
    // A left press, between its colours and clicked; by default the button
    // takes the keyboard focus.
    virtual void leftPress() { setFocus(); }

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
    int _top_margin = 0;
    bool _is_active;
    QString _set_bg_color;
    QString _set_icon_path;
    QString _set_icon_color;
    int _set_border_radius;
    QPointer<QWidget> _parent;
    QPointer<QWidget> _app_parent;
    QString _tooltip_text;
    // Owned by its Qt parent, app_parent (which may go first) or this button.
    QPointer<ToolTip> _tooltip;

private:
    TooltipOnHover _hover;
};

} // namespace vestrel
