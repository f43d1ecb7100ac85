// The program's entry point: load-time effects, the application object, the
// display-scale choice, the main window and the event loop.
#include "main_window.h"

#include "gui/core/output.h"
#include "gui/widgets/common/icon_tint.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "startup.h"

#include <QApplication>

#include <exception>

int main(int argc, char** argv) {
    using namespace vestrel;
    // Before any file is opened: a closed standard stream must not become one.
    prepareStandardStreams();
    try {
        // First of all: a second instance must not reach the device or the
        // stored file.
        const PanelLock panelLock;
        panel_state::removeLeftoverTemporaries();
        loadComponents();

        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES, true);
        // Qt 6 always scales for high DPI; the attribute is set for the record.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QT_WARNING_POP

        QApplication app(argc, argv);
        applyDisplayScale();
        QApplication::setWindowIcon(fileIcon(QStringLiteral("icon.ico")));
        QApplication::setApplicationName(QStringLiteral("Vestrel Audio Mixer"));

        MainWindow window;
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &MainWindow::app_quit);
        return QApplication::exec();
    } catch (const std::exception& error) {
        printErrorLine(QString::fromUtf8(error.what()));
        return 1;
    }
}
