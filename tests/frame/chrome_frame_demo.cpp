// Shows the test host window (the real window tree built from the project's
// settings and theme) until it is closed; scripts/screenshot-frame.sh captures it.

#include "support/chrome_host.h"

#include "gui/core/output.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"

#include <QApplication>
#include <QTimer>

#include <exception>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        vestrel::test::TempAppFolder folder;
        vestrel::test::TestHost host;
        if (vestrel::configBool(host.ui.settings, {"custom_title_bar"})) {
            host.setWindowFlag(Qt::FramelessWindowHint);
            host.setAttribute(Qt::WA_TranslucentBackground);
        }
        host.setWindowTitle(QStringLiteral("Vestrel Audio Mixer"));
        host.ui.title_bar->set_title(QStringLiteral("Vestrel Audio Mixer"));
        host.move(20, 20);
        host.show();
        // Quit on its own after the given milliseconds, if any.
        if (argc > 1)
            QTimer::singleShot(QString::fromLocal8Bit(argv[1]).toInt(), &app, &QApplication::quit);
        return app.exec();
    } catch (const std::exception& e) {
        vestrel::printErrorLine(QString::fromUtf8(e.what()));
        return 1;
    }
}
