#pragma once

#include "gui/widgets/common/tooltip.h"

#include <QColor>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QPainter;

namespace vestrel {

struct PyLeftMenuButtonOptions {
    QString btn_id;
    QString tooltip_text;
    int margin = 4;
    QString dark_one = "#1b1e23";
    QString dark_three = "#21252d";
    QString dark_four = "#272c36";
    QString bg_one = "#2c313c";
    QString icon_color = "#c3ccdf";
    QString icon_color_hover = "#dce1ec";
    QString icon_color_pressed = "#edf0f5";
    QString icon_color_active = "#f5f6f9";
    QString context_color = "#568af2";
    QString text_foreground = "#8a95aa";
    QString text_active = "#dce1ec";
    QString icon_path = "icon_add_user.svg";
    QString icon_active_menu = "active_menu.svg";
    bool is_active = false;
    bool is_active_tab = false;
    bool is_toggle_active = false;
};

// Where a left-menu button puts its tooltip label: 5 px right of the button,
// centred on it vertically. pos is the button's origin in the app parent.
QPoint leftMenuButtonTooltipPos(QPoint pos, int buttonWidth, int labelHeight);

// A button of the left menu, 50 px high, painted by hand: rounded background,
// text from x 45, tinted icon centred in the left 50-px square. The active,
// tab and toggle marks pick its look, first set mark first.
class PyLeftMenuButton : public QPushButton {
    Q_OBJECT
public:
    using Options = PyLeftMenuButtonOptions;

    // app_parent holds the tooltip label and gives its coordinates; without it
    // the tooltip is never shown.
    PyLeftMenuButton(QWidget* app_parent, const QString& text, const Options& options = Options());

    void set_active(bool is_active);
    void set_active_tab(bool is_active);
    // Does not repaint: the new look shows at the next paint.
    void set_active_toggle(bool is_active);
    bool is_active() const { return _is_active; }
    bool is_active_tab() const { return _is_active_tab; }
    bool is_toggle_active() const { return _is_toggle_active; }
    // The path is used as it stands (a full path).
    void set_icon(const QString& icon_path);
    const QString& icon_path() const { return _icon_path; }

    void icon_paint(QPainter& qp, const QString& image, const QRect& rect, const QColor& color);
    void icon_active(QPainter& qp, const QString& image, int width);
    void change_style(QEvent::Type event);
    void move_tooltip();

    QPointer<ToolTip> tooltip;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon_path;
    QString _icon_active_menu;
    int _margin;
    QString _dark_one;
    QString _dark_three;
    QString _dark_four;
    QString _bg_one;
    QString _context_color;
    QString _icon_color;
    QString _icon_color_hover;
    QString _icon_color_pressed;
    QString _icon_color_active;
    QString _set_icon_color;
    QString _set_bg_color;
    QString _set_text_foreground;
    QString _set_text_active;
    QPointer<QWidget> _parent;
    bool _is_active;
    bool _is_active_tab;
    bool _is_toggle_active;
    QString _tooltip_text;
};

} // namespace vestrel
