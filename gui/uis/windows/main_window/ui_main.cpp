/*
 * Builds the main window's widget tree from the loaded settings and themes. build() sizes the
 * window, then creates the central widget, the PyWindow background, the left column, and a right
 * column of title bar, content area and credits, each under its final parent. It then adds the
 * frames to their layouts and installs the central widget last. setup_ui wraps build() so that a
 * failure hides the half-built tree and rethrows. The left menu and its frame are owned through
 * unique_ptr and placed in no layout.
 */
#include "gui/uis/windows/main_window/ui_main.h"

#include "gui/core/functions.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/core/style_template.h"
#include "gui/uis/windows/main_window/main_window_host.h"
#include "gui/widgets/py_credits_bar/py_credits.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "gui/widgets/py_window/py_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QVBoxLayout>

namespace vestrel {

namespace {

// Placeholders such as {_size} are filled from the map given to fillStyleTemplate wherever the
// template is used.
const char centralStyle[] = "\n            font: {_size}pt \"{_family}\";\n"
                            "            color: {_color};\n        ";
const char leftColumnFrameStyle[] = "background: {_bg_two}";
const char rightBgStyle[] = "\n        #content_area_right_bg_frame {{\n"
                            "            border-radius: 8px;\n"
                            "            background-color: {_bg_two};\n"
                            "        }}\n        ";

// A font size may be written with decimals; anything but a number is an error.
StyleNumber configNumber(const ConfigItems& settings, std::initializer_list<const char*> keys) {
    // For example, 9 goes through configInt, 9.5 is returned as the double 9.5, and "9" throws a
    // type error that expects "a number".
    const Json& v = configValue(settings, keys);
    if (v.is_number_integer())
        return configInt(settings, keys);
    if (!v.is_number_float())
        throw configTypeError(settings.file, keys, "a number", v);
    return v.get<double>();
}

} // namespace

UI_MainWindow::UI_MainWindow() = default;
UI_MainWindow::~UI_MainWindow() = default;

void UI_MainWindow::setup_ui(MainWindowHost& host) {
    // setCentralWidget is the last step of build(), so a central widget that is not yet installed
    // means the build stopped part-way.
    try {
        build(host);
    } catch (...) {
        // Every frame made so far already sits under the main window; the
        // unfinished tree stays out of sight should the window be shown.
        if (central_widget && host.mainWindow()->centralWidget() != central_widget)
            central_widget->hide();
        // The original exception goes on unchanged after the hiding.
        throw;
    }
}

void UI_MainWindow::build(MainWindowHost& host) {
    QMainWindow* parent = host.mainWindow();
    // A name the caller has already set is kept.
    if (parent->objectName().isEmpty())
        parent->setObjectName(QStringLiteral("MainWindow"));

    // Settings and themes are loaded afresh on each build, and every later read and color() call
    // uses these copies.
    settings = Settings();
    themes = Themes();

    // Both sizes come from configPixelPair; a bad entry throws before any widget exists, so the
    // catch has nothing to hide.
    const auto [startWidth, startHeight] = configPixelPair(settings, {"startup_size"});
    parent->resize(startWidth, startHeight);
    const auto [minWidth, minHeight] = configPixelPair(settings, {"minimum_size"});
    parent->setMinimumSize(minWidth, minHeight);

    // Each frame is made under its final parent: one re-parented at the end
    // would be re-styled with everything built inside it.
    buildCentralWidget(parent);
    // This choice sets both the central margins (10 or 0) and whether the background keeps its
    // rounded border.
    const bool custom_title_bar = configBool(settings, {"custom_title_bar"});
    buildBackgroundFrame(parent, custom_title_bar);
    buildLeftMenu();
    buildLeftColumn(parent);
    buildRightApp();
    buildTitleBar(host, custom_title_bar);
    buildContent();
    buildCredits();

    // Added top to bottom: title bar, content, credits.
    right_app_layout->addWidget(title_bar_frame);
    right_app_layout->addWidget(content_area_frame);
    right_app_layout->addWidget(credits_frame);

    // The left column sits at the left and the right column fills the rest of the PyWindow's
    // layout.
    window->layout_->addWidget(left_column_frame);
    window->layout_->addWidget(right_app_frame);

    // Done last, so setup_ui can tell an unfinished build by comparing against centralWidget().
    parent->setCentralWidget(central_widget);
}

QString UI_MainWindow::color(const char* name) const {
    return themeColor(themes, name);
}

void UI_MainWindow::buildCentralWidget(QMainWindow* parent) {
    central_widget = new QWidget(parent);
    // The font size may be fractional, e.g. 9.5, because it goes through configNumber; title sizes
    // elsewhere go through configInt.
    central_widget->setStyleSheet(
        fillStyleTemplate(QString::fromUtf8(centralStyle),
                          {{"_size", configNumber(settings, {"font", "text_size"}).value()},
                           {"_family", configString(settings, {"font", "family"})},
                           {"_color", color("text_foreground")}}));
}

void UI_MainWindow::buildBackgroundFrame(QMainWindow* parent, bool custom_title_bar) {
    central_widget_layout = new QVBoxLayout(central_widget);
    if (custom_title_bar)
        central_widget_layout->setContentsMargins(10, 10, 10, 10);
    else
        central_widget_layout->setContentsMargins(0, 0, 0, 0);

    PyWindow::Options windowOptions;
    windowOptions.bg_color = color("bg_one");
    windowOptions.border_color = color("bg_two");
    windowOptions.text_color = color("text_foreground");
    window = new PyWindow(parent, windowOptions, central_widget);
    // Without a custom title bar, the background gets no rounded corners and no border, matching
    // the zero margins above.
    if (!custom_title_bar) {
        PyWindow::StyleValues square;
        square.border_radius = 0;
        square.border_size = 0;
        window->set_stylesheet(square);
    }
    central_widget_layout->addWidget(window);
}

// The left menu is built but placed nowhere.
void UI_MainWindow::buildLeftMenu() {
    // The frame's width is the menu minimum plus margins on both sides: with m = 5 and n = 50, w =
    // 60. The key is read as "lef_menu_size" exactly.
    const int m = configPixels(settings, {"left_menu_content_margins"});
    const int n = configPixels(settings, {"lef_menu_size", "minimum"});
    const int w = n + 2 * m;
    // The frame has no parent, so the unique_ptr keeps it alive for as long as this object lives.
    left_menu_frame_owner_ = std::make_unique<QFrame>();
    left_menu_frame = left_menu_frame_owner_.get();
    left_menu_frame->setMaximumSize(w, 17280);
    left_menu_frame->setMinimumSize(w, 0);
    left_menu_layout = new QHBoxLayout(left_menu_frame);
    left_menu_layout->setContentsMargins(m, m, m, m);
    PyLeftMenu::Options menu;
    menu.parent = left_menu_frame;
    menu.app_parent = central_widget;
    menu.dark_one = color("dark_one");
    menu.dark_three = color("dark_three");
    menu.dark_four = color("dark_four");
    menu.bg_one = color("bg_one");
    menu.icon_color = color("icon_color");
    menu.icon_color_hover = color("icon_hover");
    menu.icon_color_pressed = color("icon_pressed");
    menu.icon_color_active = color("icon_active");
    menu.context_color = color("context_color");
    menu.text_foreground = color("text_foreground");
    menu.text_active = color("text_active");
    left_menu_owner_ = std::make_unique<PyLeftMenu>(menu);
    left_menu = left_menu_owner_.get();
}

void UI_MainWindow::buildLeftColumn(QMainWindow* parent) {
    const int leftMinimum = configPixels(settings, {"left_column_size", "minimum"});
    // Minimum and maximum widths are equal, so the column stays at the configured minimum width.
    left_column_frame = new QFrame(window);
    left_column_frame->setMaximumWidth(leftMinimum);
    left_column_frame->setMinimumWidth(leftMinimum);
    left_column_frame->setStyleSheet(
        fillStyleTemplate(QString::fromUtf8(leftColumnFrameStyle), {{"_bg_two", color("bg_two")}}));
    left_column_layout = new QVBoxLayout(left_column_frame);
    left_column_layout->setContentsMargins(0, 0, 0, 0);
    PyLeftColumn::Options leftColumn;
    leftColumn.text_title = QStringLiteral("Settings Left Frame");
    leftColumn.text_title_size = configInt(settings, {"font", "title_size"});
    leftColumn.text_title_color = color("text_foreground");
    leftColumn.dark_one = color("dark_one");
    leftColumn.bg_color = color("bg_three");
    leftColumn.btn_color = color("bg_three");
    leftColumn.btn_color_hover = color("bg_two");
    leftColumn.btn_color_pressed = color("bg_one");
    leftColumn.icon_path = Functions::set_svg_icon(QStringLiteral("icon_settings.svg"));
    leftColumn.icon_color = color("icon_color");
    leftColumn.icon_color_hover = color("icon_hover");
    leftColumn.icon_color_pressed = color("icon_pressed");
    leftColumn.context_color = color("context_color");
    leftColumn.icon_close_path = Functions::set_svg_icon(QStringLiteral("icon_close.svg"));
    // The column gets the main window and central_widget as well as its frame as parent.
    left_column = new PyLeftColumn(parent, central_widget, leftColumn, left_column_frame);
    left_column_layout->addWidget(left_column);
}

// The column of title bar, content and credits, right of the left column.
void UI_MainWindow::buildRightApp() {
    right_app_frame = new QFrame(window);
    right_app_layout = new QVBoxLayout(right_app_frame);
    right_app_layout->setContentsMargins(3, 3, 3, 3);
    right_app_layout->setSpacing(6);
}

void UI_MainWindow::buildTitleBar(MainWindowHost& host, bool custom_title_bar) {
    title_bar_frame = new QFrame(right_app_frame);
    // Equal minimum and maximum heights fix the title bar at 40 pixels; credits are fixed at 26
    // the same way.
    title_bar_frame->setMinimumHeight(40);
    title_bar_frame->setMaximumHeight(40);
    title_bar_layout = new QVBoxLayout(title_bar_frame);
    title_bar_layout->setContentsMargins(0, 0, 0, 0);
    PyTitleBar::Options bar;
    bar.logo_width = 38;
    bar.logo_image = QStringLiteral("logo_top_100x22.svg");
    bar.bg_color = color("bg_two");
    bar.div_color = color("bg_three");
    bar.btn_bg_color = color("bg_two");
    bar.btn_bg_color_hover = color("bg_three");
    bar.btn_bg_color_pressed = color("bg_one");
    bar.icon_color = color("icon_color");
    bar.icon_color_hover = color("icon_hover");
    bar.icon_color_pressed = color("icon_pressed");
    bar.icon_color_active = color("icon_active");
    bar.context_color = color("context_color");
    bar.dark_one = color("dark_one");
    bar.text_foreground = color("text_foreground");
    bar.radius = 8;
    bar.font_family = configString(settings, {"font", "family"});
    bar.title_size = configInt(settings, {"font", "title_size"});
    bar.is_custom_title_bar = custom_title_bar;
    // The title bar gets the host itself, not only its QMainWindow.
    title_bar = new PyTitleBar(&host, central_widget, bar, title_bar_frame);
    // The maximize and restore button is hidden in every mode.
    title_bar->maximize_restore_button->setHidden(true);
    title_bar_layout->addWidget(title_bar);
}

// The pages at the left, the right column at the right.
void UI_MainWindow::buildContent() {
    content_area_frame = new QFrame(right_app_frame);
    content_area_layout = new QHBoxLayout(content_area_frame);
    content_area_layout->setContentsMargins(0, 0, 0, 0);
    content_area_layout->setSpacing(0);
    content_area_left_frame = new QFrame(content_area_frame);
    // The pages object is not a widget, so a unique_ptr keeps it. setupUi fills the left frame
    // with its widgets.
    load_pages = std::make_unique<Ui_MainPages>();
    load_pages->setupUi(content_area_left_frame);

    // The right column gets a fixed width from right_column_size.minimum, like the left column.
    const int rightMinimum = configPixels(settings, {"right_column_size", "minimum"});
    right_column_frame = new QFrame(content_area_frame);
    right_column_frame->setMinimumWidth(rightMinimum);
    right_column_frame->setMaximumWidth(rightMinimum);
    content_area_right_layout = new QVBoxLayout(right_column_frame);
    content_area_right_layout->setContentsMargins(5, 5, 5, 5);
    content_area_right_layout->setSpacing(0);
    content_area_right_bg_frame = new QFrame(right_column_frame);
    // rightBgStyle selects by this object name, so its radius and background apply to this frame
    // and not to the widgets inside it.
    content_area_right_bg_frame->setObjectName(QStringLiteral("content_area_right_bg_frame"));
    content_area_right_bg_frame->setStyleSheet(
        fillStyleTemplate(QString::fromUtf8(rightBgStyle), {{"_bg_two", color("bg_two")}}));
    content_area_right_layout->addWidget(content_area_right_bg_frame);
    right_column = std::make_unique<Ui_RightColumn>();
    right_column->setupUi(content_area_right_bg_frame);
    // The right column's three labels are hidden once its setupUi has built them.
    right_column->label_1->setHidden(true);
    right_column->label_2->setHidden(true);
    right_column->label_3->setHidden(true);

    content_area_layout->addWidget(content_area_left_frame);
    content_area_layout->addWidget(right_column_frame);
}

void UI_MainWindow::buildCredits() {
    credits_frame = new QFrame(right_app_frame);
    credits_frame->setMinimumHeight(26);
    credits_frame->setMaximumHeight(26);
    credits_layout = new QVBoxLayout(credits_frame);
    credits_layout->setContentsMargins(0, 0, 0, 0);
    credits = new PyCredits(
        configString(settings, {"copyright"}), configString(settings, {"version"}), color("bg_two"),
        configString(settings, {"font", "family"}), configNumber(settings, {"font", "text_size"}),
        color("text_description"), PyCredits::Options(), credits_frame);
    credits_layout->addWidget(credits);
}
} // namespace vestrel
