/*
 * Builds the application window and routes its events. The constructor sets up the widget tree,
 * connects the tray icon's callbacks, reads settings and the panel record, runs the panel set-up
 * and shows the window. Clicks and releases pass through guardEvent to handlers that get the
 * sending button from SetupMainWindow and switch pages or side columns by its object name. Closing
 * only hides the window, and quitting goes through the replaceable exitApplication hook.
 */
#include "main_window.h"

#include "gui/core/event_guard.h"
#include "gui/core/functions.h"
#include "gui/core/hooks.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/core/output.h"
#include "gui/core/paths.h"
#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/functions_main_window.h"
#include "gui/uis/windows/main_window/setup_main_window.h"
#include "gui/uis/windows/main_window/trayIcon.h"
#include "gui/widgets/common/icon_tint.h"
#include "gui/widgets/py_left_column/py_left_column.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_title_bar/py_title_button.h"
#include "gui/uis/columns/ui_left_column.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace vestrel {

MainWindow::MainWindow() : QMainWindow(nullptr) {
    ui.setup_ui(*this);

    tray_icon = std::make_unique<TrayIcon>();
    // The lambdas capture this; tray_icon is a member destroyed with the window, so its callbacks
    // cannot run after it.
    tray_icon->trayShow = [this] { trayShow(); };
    tray_icon->trayExit = [this] { trayExit(); };
    tray_icon->traySetting = [this] { traySetting(); };
    exitApplication = [](int status) { QApplication::exit(status); };

    icon = QIcon();
    icon.addPixmap(pngPixmap(resource_path(QStringLiteral("icon.png"))), QIcon::Normal, QIcon::Off);
    setWindowIcon(icon);

    settings = Settings();
    pannelSettings = Settings::readFromJson(QStringLiteral("pannel.json"));
    hide_grips = true;

    // setup_gui comes first because it fills the panel fields that the store and restore calls
    // after it work on.
    SetupMainWindow::setup_gui(*this);
    SetupMainWindow::storeDataForMac(*this);
    SetupMainWindow::restoreDataForMac(*this);

    show();

    themes = Themes();
}

MainWindow::~MainWindow() = default;

// Reads the low 16 bits as two's complement when bit 15 is set: 65535 (0xFFFF) gives -1, 32768
// (0x8000) gives -32768, and 32767 stays 32767.
qint64 MainWindow::convert_to_signed_16bit(qint64 value) {
    return (value & 0x8000) ? value - 65536 : value;
}

// The window's close action only hides it; trayShow brings it back.
void MainWindow::close() {
    hide();
}

// Nothing of this program opens an audio settings window; the tray offers no
// action that runs this.
void MainWindow::traySetting() {}

void MainWindow::trayShow() {
    printLine(QStringLiteral("pannle show"));
    show();
    activateWindow();
    // showNormal after show also restores a minimised window to its normal state.
    showNormal();
}

void MainWindow::trayExit() {
    // exitApplication is the hook tests replace; status 0 is a normal exit.
    callHook(exitApplication, 0);
}

QString MainWindow::resource_path(const QString& relative_path) {
    return paths::normalise(paths::join(paths::applicationFolder(), relative_path));
}

void MainWindow::storePannelData() {
    SetupMainWindow::storePannelData(*this);
    Settings::storeToJson(QStringLiteral("pannel.json"), G_PANEL_INFO);
}

// The mixer, bus and device state the full restore would also apply belongs
// to parts this program does not build; only the panel record is applied.
void MainWindow::restorePannelData() {
    // A null or empty record applies nothing, but the window is shown either way.
    if (!pannelSettings.is_null() && !pannelSettings.empty())
        SetupMainWindow::restorePannelData(*this, pannelSettings);
    trayShow();
}

void MainWindow::btn_clicked() {
    guardEvent("MainWindow.btn_clicked", [this] { dispatchClicked(); });
}

void MainWindow::dispatchClicked() {
    // A null result ends the handling without printing.
    QObject* btn = SetupMainWindow::setup_btns(*this);
    if (!btn)
        return;
    const QString name = btn->objectName();

    // Every button except btn_settings first clears the left menu's tab marks, and every click
    // unmarks the top settings button; the branches below then mark the one that applies.
    if (name != QLatin1String("btn_settings"))
        ui.left_menu->deselect_all_tab();

    if (QPushButton* top_settings =
            MainFunctions::get_title_bar_btn(*this, QStringLiteral("btn_top_settings")))
        if (auto* title_button = qobject_cast<PyTitleButton*>(top_settings))
            title_button->set_active(false);

    // Each page button selects its own menu entry and shows one of the three loaded pages; a name
    // that matches no branch only reaches the print.
    if (name == QLatin1String("btn_home")) {
        ui.left_menu->select_only_one(name);
        MainFunctions::set_page(*this, ui.load_pages->page_1);
    }
    if (name == QLatin1String("btn_widgets")) {
        ui.left_menu->select_only_one(name);
        MainFunctions::set_page(*this, ui.load_pages->page_2);
    }
    if (name == QLatin1String("btn_add_user")) {
        ui.left_menu->select_only_one(name);
        MainFunctions::set_page(*this, ui.load_pages->page_3);
    }
    // Opens the left column when it is hidden, marks btn_info's tab in both cases, and fills the
    // column with the Info menu.
    if (name == QLatin1String("btn_info")) {
        if (!MainFunctions::left_column_is_visible(*this)) {
            ui.left_menu->select_only_one_tab(name);
            MainFunctions::toggle_left_column(*this);
            ui.left_menu->select_only_one_tab(name);
        } else {
            ui.left_menu->select_only_one_tab(name);
        }
        const QString iconPath = Functions::set_svg_icon(QStringLiteral("icon_info.svg"));
        MainFunctions::set_left_column_menu(*this, ui.left_column->menus->menu_2,
                                            QStringLiteral("Info tab"), iconPath);
    }
    // A hidden left column is opened by either button. An open one is closed only by
    // btn_close_left_column, after its tab marks are cleared. Only btn_settings then loads the
    // Settings menu.
    if (name == QLatin1String("btn_settings") || name == QLatin1String("btn_close_left_column")) {
        if (!MainFunctions::left_column_is_visible(*this)) {
            MainFunctions::toggle_left_column(*this);
            ui.left_menu->select_only_one_tab(name);
        } else {
            if (name == QLatin1String("btn_close_left_column")) {
                ui.left_menu->deselect_all_tab();
                MainFunctions::toggle_left_column(*this);
            }
            ui.left_menu->select_only_one_tab(name);
        }
        if (name == QLatin1String("btn_settings")) {
            const QString iconPath = Functions::set_svg_icon(QStringLiteral("icon_settings.svg"));
            MainFunctions::set_left_column_menu(*this, ui.left_column->menus->menu_1,
                                                QStringLiteral("Settings Left Column"), iconPath);
        }
    }
    // This replaces the set_active(false) done above for every click, so a hidden right column
    // leaves the button active.
    if (name == QLatin1String("btn_top_settings")) {
        // No audio settings window exists here; only the button's mark follows
        // the right column.
        if (auto* title_button = qobject_cast<PyTitleButton*>(btn))
            title_button->set_active(!MainFunctions::right_column_is_visible(*this));
    }

    printLine(QStringLiteral("Button ") + name + QStringLiteral(", clicked!"));
}

void MainWindow::btn_released() {
    guardEvent("MainWindow.btn_released", [this] {
        QObject* btn = SetupMainWindow::setup_btns(*this);
        if (!btn)
            return;
        printLine(QStringLiteral("Button ") + btn->objectName() + QStringLiteral(", released!"));
    });
}

void MainWindow::app_quit() {
    printLine(QStringLiteral("app quit"));
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Keeps the press's global position in dragPos; nothing in this file moves the window with it.
    dragPos = event->globalPosition().toPoint();
}

void MainWindow::resizeEvent(QResizeEvent*) {
    // Each resize places the grips again for the new size.
    guardEvent("MainWindow.resizeEvent", [this] { SetupMainWindow::resize_grips(*this); });
}

} // namespace vestrel
