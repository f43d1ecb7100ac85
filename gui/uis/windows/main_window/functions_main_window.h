#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace vestrel {

class MainWindowHost;

// Operations on the main window's tree: pages, side-column menus, button
// look-up and the side columns' width animation. They hold no state.
namespace MainFunctions {

void set_page(MainWindowHost& window, QWidget* page);
void set_left_column_menu(MainWindowHost& window, QWidget* menu, const QString& title,
                          const QString& icon_path);
bool left_column_is_visible(MainWindowHost& window);
bool right_column_is_visible(MainWindowHost& window);
void set_right_column_menu(MainWindowHost& window, QWidget* menu);
// The first push button below the title-bar frame (or the left menu) with that
// object name, or null.
QPushButton* get_title_bar_btn(MainWindowHost& window, const QString& object_name);
QPushButton* get_left_menu_btn(MainWindowHost& window, const QString& object_name);
void toggle_left_column(MainWindowHost& window);
void toggle_right_column(MainWindowHost& window);

// End widths of the column animation: the column named by `direction` opens
// when it stands exactly at its minimum, everything else closes.
struct ColumnEnds {
    int left;
    int right;
};
ColumnEnds columnEndWidths(int left_box_width, int right_box_width, const QString& direction,
                           int left_minimum, int left_maximum, int right_minimum,
                           int right_maximum);

// Animates both columns' minimum widths from the given widths to their end
// widths, replacing any running animation. A missing or non-integer setting
// throws ConfigError before anything changes.
void start_box_animation(MainWindowHost& window, int left_box_width, int right_box_width,
                         const QString& direction);

} // namespace MainFunctions

} // namespace vestrel
