#pragma once

#include "gui/widgets/button_description.h"
#include "gui/widgets/py_left_menu/py_left_menu_button.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QString>
#include <QWidget>

#include <vector>

class QFrame;
class QPushButton;
class QVBoxLayout;

namespace vestrel {

namespace py_left_menu {
class PyDiv;
}

struct PyLeftMenuOptions : LeftMenuColors {
    // The frame whose minimum width the toggle animates (not the Qt parent).
    QWidget* parent = nullptr;
    // The widget that holds the buttons' tooltip labels.
    QWidget* app_parent = nullptr;
    int duration_time = 500;
    int radius = 8;
    int minimum_width = 50;
    int maximum_width = 240;
    QString icon_path = "icon_menu.svg";
    QString icon_path_close = "icon_menu_close.svg";
    QString toggle_text = "Hide Menu";
    QString toggle_tooltip = "Show menu";
};

// The collapsible menu at the window's left edge: a toggle button and a top
// group of buttons hanging from the top, a bottom group at the foot. It
// re-emits its buttons' presses and releases and marks buttons by object name.
class PyLeftMenu : public QWidget {
    Q_OBJECT
public:
    using Options = PyLeftMenuOptions;

    // The Qt parent is owner: options.parent is the frame the toggle animates.
    explicit PyLeftMenu(const Options& options = Options(), QWidget* owner = nullptr);

    void setup_ui();
    void add_menus(const std::vector<ButtonDescription>& parameters);

    // Marks the buttons named widget (exact, case counts) and clears the mark
    // on every other button, toggle button included.
    void select_only_one(const QString& widget);
    void select_only_one_tab(const QString& widget);
    void deselect_all();
    void deselect_all_tab();

    // The button whose signal the menu is relaying: valid inside a receiver
    // directly connected to clicked or released, null elsewhere.
    using QObject::sender;

    QVBoxLayout* left_menu_layout = nullptr;
    QFrame* bg = nullptr;
    QVBoxLayout* _layout = nullptr;
    QFrame* top_frame = nullptr;
    QVBoxLayout* top_layout = nullptr;
    QFrame* bottom_frame = nullptr;
    QVBoxLayout* bottom_layout = nullptr;
    PyLeftMenuButton* toggle_button = nullptr;
    py_left_menu::PyDiv* div_top = nullptr;
    py_left_menu::PyDiv* div_bottom = nullptr;
    // The button add_menus built last.
    QPointer<PyLeftMenuButton> menu;
    // The latest toggle's animation; an older one is stopped and deleted.
    QPointer<QPropertyAnimation> animation;

signals:
    void clicked(QPushButton* button);
    void released(QPushButton* button);

public slots:
    void btn_clicked();
    void btn_released();
    void toggle_animation();

private:
    QPushButton* relayedButton() const;
    // A button in the menu's colours.
    PyLeftMenuButtonOptions buttonOptions() const;

    LeftMenuColors _colors;
    int _duration_time;
    int _radius;
    int _minimum_width;
    int _maximum_width;
    QString _icon_path;
    QString _icon_path_close;
    QPointer<QWidget> _parent;
    QPointer<QWidget> _app_parent;
};

} // namespace vestrel
