#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

class QPainter;

namespace vestrel {

// The colours the left menu and its buttons share; the menu hands its own to
// every button it makes.
struct LeftMenuColors {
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
};

struct PyLeftMenuButtonOptions : LeftMenuColors {
    QString btn_id;
    QString tooltip_text;
    int margin = 4;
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
class PyLeftMenuButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyLeftMenuButtonOptions;

    // app_parent holds the tooltip label and gives its coordinates; without it
    // the tooltip is never shown.
    PyLeftMenuButton(QWidget* app_parent, const QString& text, const Options& options = Options(),
                     QWidget* parent = nullptr);

    void set_active(bool is_active) override;
    void set_active_tab(bool is_active);
    // Does not repaint: the new look shows at the next paint.
    void set_active_toggle(bool is_active);
    bool is_active_tab() const { return _is_active_tab; }
    bool is_toggle_active() const { return _is_toggle_active; }
    // set_icon takes the path as it stands (a full path).
    const QString& icon_path() const { return _set_icon_path; }

    void icon_active(QPainter& qp, const QString& image, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    // An active button keeps its colours under the pointer; a press tints the
    // icon in the context colour.
    bool coloursFollowPointer() const override { return !_is_active; }
    const QString& pressedIconColour() const override { return _context_color; }
    QPoint tooltipPosition(QPoint origin, QSize label) const override;
    // The label stands in for the hidden text of a collapsed menu only.
    bool tooltipOnEnter() const override;
    void leftPress() override;

private:
    void restColours();

    QString _icon_active_menu;
    int _margin;
    // The menu's dark_one, dark_three and dark_four are the base's _bg_color,
    // _bg_color_hover and _bg_color_pressed.
    QString _bg_one;
    QString _set_text_foreground;
    QString _set_text_active;
    bool _is_active_tab;
    bool _is_toggle_active;
};

} // namespace vestrel
