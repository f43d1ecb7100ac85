/*
 * Builds the collapsible left menu: a dark rounded background frame holding a top group aligned to
 * the top and a bottom group aligned to the bottom. The constructor puts the toggle button and a
 * divider in the top group. add_menus then appends buttons to either group, and shows the bottom
 * divider once the bottom group gets a button. Every button is made in the menu's colours, and
 * their clicked and released are re-emitted with the pressed button. The toggle animates the
 * target frame's minimum width between the two widths and swaps the toggle's icon.
 */
#include "gui/widgets/py_left_menu/py_left_menu.h"

#include "gui/core/functions.h"
#include "gui/core/style_template.h"
#include "gui/widgets/py_left_menu/py_div.h"
#include "gui/widgets/py_left_menu/py_left_menu_button.h"

#include <QFrame>
#include <QVBoxLayout>

namespace vestrel {

namespace {
// The radius goes in as a bare number, without a unit.
const char bgStyle[] = "background: {_dark_one}; border-radius: {_radius};";
} // namespace

PyLeftMenu::PyLeftMenu(const Options& o, QWidget* owner)
    : QWidget(owner), _colors(o), _duration_time(o.duration_time), _radius(o.radius),
      _minimum_width(o.minimum_width), _maximum_width(o.maximum_width) {
    // These are full paths, made once, for toggle_animation to pass to set_icon, which takes paths
    // as they stand. The toggle's own options keep the bare name, since the button constructor
    // converts it.
    _icon_path = Functions::set_svg_icon(o.icon_path);
    _icon_path_close = Functions::set_svg_icon(o.icon_path_close);
    _parent = o.parent;
    _app_parent = o.app_parent;

    setup_ui();

    bg->setStyleSheet(fillStyleTemplate(QString::fromUtf8(bgStyle),
                                        {{"_dark_one", o.dark_one}, {"_radius", o.radius}}));

    // Built after setup_ui so top_frame exists, and added before any menu button so it stays first
    // in the top group.
    PyLeftMenuButton::Options toggle = buttonOptions();
    toggle.tooltip_text = o.toggle_tooltip;
    toggle.icon_path = o.icon_path;
    toggle_button = new PyLeftMenuButton(o.app_parent, o.toggle_text, toggle, top_frame);
    connect(toggle_button, &QPushButton::clicked, this, &PyLeftMenu::toggle_animation);

    div_top = new py_left_menu::PyDiv(o.dark_four, top_frame);
    top_layout->addWidget(toggle_button);
    top_layout->addWidget(div_top);

    // Hidden until add_menus places a button in the bottom group.
    div_bottom = new py_left_menu::PyDiv(o.dark_four, bottom_frame);
    div_bottom->hide();
    bottom_layout->addWidget(div_bottom);
}

PyLeftMenuButton::Options PyLeftMenu::buttonOptions() const {
    PyLeftMenuButton::Options b;
    // Assigns only the LeftMenuColors part; every other option keeps its default.
    static_cast<LeftMenuColors&>(b) = _colors;
    return b;
}

void PyLeftMenu::setup_ui() {
    left_menu_layout = new QVBoxLayout(this);
    left_menu_layout->setContentsMargins(0, 0, 0, 0);

    bg = new QFrame(this);
    _layout = new QVBoxLayout(bg);
    _layout->setContentsMargins(0, 0, 0, 0);

    top_frame = new QFrame(bg);
    bottom_frame = new QFrame(bg);

    top_layout = new QVBoxLayout(top_frame);
    top_layout->setContentsMargins(0, 0, 0, 0);
    top_layout->setSpacing(1);

    bottom_layout = new QVBoxLayout(bottom_frame);
    bottom_layout->setContentsMargins(0, 0, 0, 8);
    bottom_layout->setSpacing(1);

    _layout->addWidget(top_frame, 0, Qt::AlignTop);
    _layout->addWidget(bottom_frame, 0, Qt::AlignBottom);

    left_menu_layout->addWidget(bg);
}

// Each call appends; an empty list changes nothing.
void PyLeftMenu::add_menus(const std::vector<ButtonDescription>& parameters) {
    for (const ButtonDescription& d : parameters) {
        PyLeftMenuButton::Options b = buttonOptions();
        b.btn_id = d.btn_id;
        b.tooltip_text = d.btn_tooltip;
        b.icon_path = d.btn_icon;
        b.is_active = d.is_active;
        menu =
            new PyLeftMenuButton(_app_parent, d.btn_text, b, d.show_top ? top_frame : bottom_frame);
        connect(menu, &QPushButton::clicked, this, &PyLeftMenu::btn_clicked);
        connect(menu, &QPushButton::released, this, &PyLeftMenu::btn_released);
        if (d.show_top) {
            top_layout->addWidget(menu);
        } else {
            div_bottom->show();
            bottom_layout->addWidget(menu);
        }
    }
}

QPushButton* PyLeftMenu::relayedButton() const {
    // The pressed button, not merely the last one built, so a receiver can use
    // the argument as well as sender().
    if (auto* pressed = qobject_cast<QPushButton*>(sender()))
        return pressed;
    // Outside a signal this is the last button add_menus built, or null if none was built or it
    // has been deleted.
    return menu;
}

void PyLeftMenu::btn_clicked() {
    emit clicked(relayedButton());
}

void PyLeftMenu::btn_released() {
    emit released(relayedButton());
}

void PyLeftMenu::toggle_animation() {
    // The QPointer is null if the earlier animation was already deleted, so only a live one is
    // stopped.
    if (animation) {
        animation->stop();
        delete animation;
    }
    animation = new QPropertyAnimation(_parent, QByteArrayLiteral("minimumWidth"), this);

    // The menu's own width decides. With the defaults 50 and 240, a width of exactly 50 expands to
    // 240, and any other width, 120 mid-animation included, collapses to 50.
    const int current = width();
    animation->setStartValue(current);
    if (current == _minimum_width) {
        animation->setEndValue(_maximum_width);
        toggle_button->set_active_toggle(true);
        toggle_button->set_icon(_icon_path_close);
    } else {
        animation->setEndValue(_minimum_width);
        toggle_button->set_active_toggle(false);
        toggle_button->set_icon(_icon_path);
    }
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setDuration(_duration_time);
    // Without a frame there is nothing to animate; the toggle button still
    // follows the decision above.
    if (_parent)
        animation->start();
}

void PyLeftMenu::select_only_one(const QString& widget) {
    // findChildren searches all descendants, so buttons in both groups and the toggle button are
    // visited.
    for (PyLeftMenuButton* btn : findChildren<PyLeftMenuButton*>())
        btn->set_active(btn->objectName() == widget);
}

void PyLeftMenu::select_only_one_tab(const QString& widget) {
    for (PyLeftMenuButton* btn : findChildren<PyLeftMenuButton*>())
        btn->set_active_tab(btn->objectName() == widget);
}

void PyLeftMenu::deselect_all() {
    for (PyLeftMenuButton* btn : findChildren<PyLeftMenuButton*>())
        btn->set_active(false);
}

void PyLeftMenu::deselect_all_tab() {
    for (PyLeftMenuButton* btn : findChildren<PyLeftMenuButton*>())
        btn->set_active_tab(false);
}

} // namespace vestrel
