#pragma once

#include "gui/core/config_value.h"
#include "gui/uis/columns/ui_right_column.h"
#include "gui/uis/pages/ui_main_pages.h"

#include <QWidget>

#include <memory>

class QFrame;
class QHBoxLayout;
class QMainWindow;
class QVBoxLayout;

namespace vestrel {

class MainWindowHost;
class PyCredits;
class PyLeftColumn;
class PyLeftMenu;
class PyTitleBar;
class PyWindow;

// The widget tree of the main window. setup_ui builds it once from its own copy
// of the settings and theme. Widgets in the tree are owned by the main window;
// the pointers here do not own them. The left menu and its frame are built but
// never placed, so this object owns them, as it owns the two forms.
class UI_MainWindow {
public:
    UI_MainWindow();
    ~UI_MainWindow();
    UI_MainWindow(const UI_MainWindow&) = delete;
    UI_MainWindow& operator=(const UI_MainWindow&) = delete;

    // Throws ConfigError when a settings or theme file cannot be read, or a key
    // is missing or of the wrong type; what was built before stays, owned by
    // the main window.
    void setup_ui(MainWindowHost& parent);

    ConfigItems settings;
    ConfigItems themes;
    QWidget* central_widget = nullptr;
    QVBoxLayout* central_widget_layout = nullptr;
    PyWindow* window = nullptr;
    QFrame* left_menu_frame = nullptr;
    QHBoxLayout* left_menu_layout = nullptr;
    PyLeftMenu* left_menu = nullptr;
    QFrame* left_column_frame = nullptr;
    QVBoxLayout* left_column_layout = nullptr;
    PyLeftColumn* left_column = nullptr;
    QFrame* right_app_frame = nullptr;
    QVBoxLayout* right_app_layout = nullptr;
    QFrame* title_bar_frame = nullptr;
    QVBoxLayout* title_bar_layout = nullptr;
    PyTitleBar* title_bar = nullptr;
    QFrame* content_area_frame = nullptr;
    QHBoxLayout* content_area_layout = nullptr;
    QFrame* content_area_left_frame = nullptr;
    std::unique_ptr<Ui_MainPages> load_pages;
    QFrame* right_column_frame = nullptr;
    QVBoxLayout* content_area_right_layout = nullptr;
    QFrame* content_area_right_bg_frame = nullptr;
    std::unique_ptr<Ui_RightColumn> right_column;
    QFrame* credits_frame = nullptr;
    QVBoxLayout* credits_layout = nullptr;
    PyCredits* credits = nullptr;

private:
    // The steps of setup_ui, in the order it takes them.
    void build(MainWindowHost& host);
    void buildCentralWidget(QMainWindow* parent);
    void buildBackgroundFrame(QMainWindow* parent, bool custom_title_bar);
    void buildLeftMenu();
    void buildLeftColumn(QMainWindow* parent);
    void buildRightApp();
    void buildTitleBar(MainWindowHost& host, bool custom_title_bar);
    void buildContent();
    void buildCredits();
    // A colour of the theme's app_color group.
    QString color(const char* name) const;

    // Owners of the left menu and its frame, which no widget owns: a widget
    // parent would put them into the window tree. The menu goes first, as it
    // refers to the frame.
    std::unique_ptr<QFrame> left_menu_frame_owner_;
    std::unique_ptr<PyLeftMenu> left_menu_owner_;
};

} // namespace vestrel
