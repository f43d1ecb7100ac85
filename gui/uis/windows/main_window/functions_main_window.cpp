/*
 * Acts on a MainWindowHost: switches the shown page or column menu, finds title-bar and left-menu
 * buttons by object name, and opens or closes the side columns. A toggle reads both column frames'
 * current widths and passes them to start_box_animation. That function reads the duration and the
 * width limits from the settings, picks each column's target with columnEndWidths, and runs both
 * width animations together in one group held by the host.
 */
#include "gui/uis/windows/main_window/functions_main_window.h"

#include "gui/uis/columns/ui_left_column.h"
#include "gui/uis/windows/main_window/main_window_host.h"
#include "gui/widgets/py_left_column/py_icon.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"

#include <QEasingCurve>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>

namespace vestrel::MainFunctions {

namespace {

// Animates minimumWidth, so the layout has to widen the frame to the animated floor. InOutQuart
// eases both the start and the end.
QPropertyAnimation* widthAnimation(QFrame* frame, int duration, int from, int to) {
    auto* animation = new QPropertyAnimation(frame, QByteArrayLiteral("minimumWidth"));
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuart);
    return animation;
}
} // namespace

void set_page(MainWindowHost& window, QWidget* page) {
    window.ui.load_pages->pages->setCurrentWidget(page);
}

void set_left_column_menu(MainWindowHost& window, QWidget* menu, const QString& title,
                          const QString& icon_path) {
    window.ui.left_column->menus->menus->setCurrentWidget(menu);
    window.ui.left_column->title_label->setText(title);
    window.ui.left_column->icon->set_icon(icon_path);
}

bool left_column_is_visible(MainWindowHost& window) {
    // Only a zero width counts as closed, so a column in the middle of an animation counts as
    // visible.
    return window.ui.left_column_frame->width() != 0;
}

bool right_column_is_visible(MainWindowHost& window) {
    return window.ui.right_column_frame->width() != 0;
}

void set_right_column_menu(MainWindowHost& window, QWidget* menu) {
    window.ui.right_column->menus->setCurrentWidget(menu);
}

QPushButton* get_title_bar_btn(MainWindowHost& window, const QString& object_name) {
    // findChild searches all descendants recursively and returns null when no button has that
    // name.
    return window.ui.title_bar_frame->findChild<QPushButton*>(object_name);
}

QPushButton* get_left_menu_btn(MainWindowHost& window, const QString& object_name) {
    return window.ui.left_menu->findChild<QPushButton*>(object_name);
}

// The other column's target is always its minimum, so opening one column closes the other.
void toggle_left_column(MainWindowHost& window) {
    start_box_animation(window, window.ui.left_column_frame->width(),
                        window.ui.right_column_frame->width(), QStringLiteral("left"));
}

void toggle_right_column(MainWindowHost& window) {
    start_box_animation(window, window.ui.left_column_frame->width(),
                        window.ui.right_column_frame->width(), QStringLiteral("right"));
}

// With limits of 0 and 240 for both columns: widths (0, 240) and "left" give (240, 0), so left
// opens and right closes. Widths (240, 0) and "left" give (0, 0). Any width other than the
// minimum, including one caught in the middle of an animation, goes to the minimum.
ColumnEnds columnEndWidths(int left_box_width, int right_box_width, const QString& direction,
                           int left_minimum, int left_maximum, int right_minimum,
                           int right_maximum) {
    ColumnEnds ends{left_minimum, right_minimum};
    if (left_box_width == left_minimum && direction == QLatin1String("left"))
        ends.left = left_maximum;
    if (right_box_width == right_minimum && direction == QLatin1String("right"))
        ends.right = right_maximum;
    return ends;
}

void start_box_animation(MainWindowHost& window, int left_box_width, int right_box_width,
                         const QString& direction) {
    const ConfigItems& settings = window.ui.settings;
    const int time_animation = configInt(settings, {"time_animation"});
    const int left_minimum = configPixels(settings, {"left_column_size", "minimum"});
    const int left_maximum = configPixels(settings, {"left_column_size", "maximum"});
    const int right_minimum = configPixels(settings, {"right_column_size", "minimum"});
    const int right_maximum = configPixels(settings, {"right_column_size", "maximum"});

    const ColumnEnds ends =
        columnEndWidths(left_box_width, right_box_width, direction, left_minimum, left_maximum,
                        right_minimum, right_maximum);

    // Each animation starts from the width the caller passed, so a toggle pressed during an
    // animation carries on from where the frame stands.
    auto* left_box =
        widthAnimation(window.ui.left_column_frame, time_animation, left_box_width, ends.left);
    auto* right_box =
        widthAnimation(window.ui.right_column_frame, time_animation, right_box_width, ends.right);

    // Replacing the group stops the earlier pair where it stands and frees it.
    delete window.group;
    // The group is a child of the main window. addAnimation hands it ownership of both animations,
    // so deleting it on the next call frees them as well.
    window.group = new QParallelAnimationGroup(window.mainWindow());
    window.left_box = left_box;
    window.right_box = right_box;
    window.group->addAnimation(left_box);
    window.group->addAnimation(right_box);
    // start() runs both animations at the same time and returns without waiting for them.
    window.group->start();
}

} // namespace vestrel::MainFunctions
