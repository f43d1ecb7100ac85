#pragma once

#include "gui/uis/windows/main_window/ui_main.h"

#include <QParallelAnimationGroup>
#include <QPoint>
#include <QPointer>
#include <QPropertyAnimation>

#include <optional>

class QMainWindow;

namespace vestrel {

// What the window tree, the title bar and the column animations need of the
// main window. The application's MainWindow implements it; tests use a small
// host window, so the chrome can be exercised without opening a device.
//
// The implementer is a QMainWindow that also derives from this class. It must
// build `ui` (ui.setup_ui(*this)) first thing in its constructor and record
// every mouse press that reaches it in `dragPos`.
class MainWindowHost {
public:
    MainWindowHost() = default;
    MainWindowHost(const MainWindowHost&) = delete;
    MainWindowHost& operator=(const MainWindowHost&) = delete;
    virtual ~MainWindowHost() = default;

    // The main window itself: size, position and window-state changes.
    virtual QMainWindow* mainWindow() = 0;
    // Hides the main window only; the application keeps running. QWidget::close
    // is not virtual, so the title bar's close button reaches the window here.
    virtual void close() = 0;

    // The widget tree, built by ui.setup_ui.
    UI_MainWindow ui;

    // Global position of the last mouse press on the window, as an integer point;
    // empty until the first press.
    std::optional<QPoint> dragPos;

    // The side-column animations of the latest start; each start replaces them,
    // and replacing the group stops and frees the earlier pair. The group is a
    // child of the main window.
    QPointer<QPropertyAnimation> left_box;
    QPointer<QPropertyAnimation> right_box;
    QPointer<QParallelAnimationGroup> group;
};

} // namespace vestrel
