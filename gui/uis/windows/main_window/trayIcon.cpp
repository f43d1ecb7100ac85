/*
 * Puts the application in the system tray with an icon and a context menu of Show and Quit. The
 * menu actions and a single click run the callback members through callHookGuarded, reading each
 * member when it fires, so the owner can swap them at any time and nothing thrown escapes Qt's
 * dispatch. A single click goes through the hidden clickAction, which the menu never lists. The
 * default quit handler asks for confirmation, then releases the tray entry and calls
 * exitApplication; a No shows the widget instead.
 */
#include "gui/uis/windows/main_window/trayIcon.h"

#include "gui/core/event_guard.h"
#include "gui/core/output.h"
#include "gui/core/paths.h"
#include "gui/widgets/common/icon_tint.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>

namespace vestrel {

TrayIcon::TrayIcon(QWidget* parent) : QWidget(parent) {
    tray = new QSystemTrayIcon(this);
    const QString iconPath = resource_path(QStringLiteral("icon.png"));
    printLine(printablePath(iconPath));
    icon = QIcon();
    icon.addPixmap(pngPixmap(iconPath), QIcon::Normal, QIcon::Off);
    tray->setIcon(icon);
    // Without a system tray (no tray area, offscreen) Qt keeps the entry hidden.
    tray->setVisible(true);

    // Defaults only: the owner may overwrite any of these after construction, and traySetting is
    // never called here.
    trayShow = [this] { show(); };
    trayExit = [this] { defaultTrayExit(); };
    traySetting = [] {};
    exitApplication = [](int status) { QApplication::exit(status); };

    // The actions are called by Qt's event dispatch: no error may cross it.
    auto* showAction = new QAction(QStringLiteral("&Show"), this);
    connect(showAction, &QAction::triggered, this,
            [this] { callHookGuarded("TrayIcon.trayShow", trayShow); });
    auto* quitAction = new QAction(QStringLiteral("&Quit"), this);
    connect(quitAction, &QAction::triggered, this,
            [this] { callHookGuarded("TrayIcon.trayExit", trayExit); });
    clickAction = new QAction(QStringLiteral("&Click"), this);
    connect(clickAction, &QAction::triggered, this,
            [this] { callHookGuarded("TrayIcon.trayShow", trayShow); });

    trayMenu = new QMenu(this);
    trayMenu->addSeparator();
    trayMenu->addAction(showAction);
    trayMenu->addAction(quitAction);
    tray->setContextMenu(trayMenu);
    connect(tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { click_action(reason); });
}

QString TrayIcon::resource_path(const QString& relative_path) {
    const QString folder =
        paths::join(paths::applicationFolder(), QStringLiteral("gui/uis/windows/main_window"));
    return paths::normalise(paths::join(folder, relative_path));
}

void TrayIcon::click_action(QSystemTrayIcon::ActivationReason reason) {
    printLine(QStringLiteral("点击！！"));
    if (reason == QSystemTrayIcon::Trigger)
        clickAction->trigger();
}

void TrayIcon::defaultTrayExit() {
    const auto answer = QMessageBox::question(this, QStringLiteral("Message"),
                                              QStringLiteral("Are you sure to quit?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        // The entry is deleted before the exit hook runs, so the icon leaves the tray even when
        // exitApplication does not end the process; tray is nulled so nothing reuses the freed
        // pointer.
        delete tray;
        tray = nullptr;
        // Unlike the actions, this call goes through callHook rather than the guarded form.
        callHook(exitApplication, 0);
    } else {
        show();
    }
}

} // namespace vestrel
