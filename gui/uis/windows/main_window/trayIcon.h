#pragma once

#include <QIcon>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace vestrel {

// The application's entry in the system tray, with the menu "&Show" / "&Quit".
// The owner replaces the three callbacks after construction; every action runs
// whatever a callback member holds at the moment it fires.
class TrayIcon : public QWidget {
    Q_OBJECT
public:
    explicit TrayIcon(QWidget* parent = nullptr);

    // The file `relative_path` in this module's folder of the application
    // folder ("gui/uis/windows/main_window"), normalised.
    static QString resource_path(const QString& relative_path);

    // Runs on every activation of the tray icon; a single click (Trigger) also
    // shows the window through `trayShow`.
    void click_action(QSystemTrayIcon::ActivationReason reason);

    // The tray entry; null after the default quit handler released it.
    QSystemTrayIcon* tray = nullptr;
    QIcon icon;
    QAction* clickAction = nullptr;
    QMenu* trayMenu = nullptr;

    std::function<void()> trayShow;
    std::function<void()> trayExit;
    std::function<void()> traySetting;

    // How the default quit handler ends the application; tests replace it.
    std::function<void(int)> exitApplication;

private:
    void defaultTrayExit();
};

} // namespace vestrel
