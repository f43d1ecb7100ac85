#pragma once

// The base of the test cases on the real MainWindow and the emulated ZR4: the
// device plugged in once, and every test starting from no stored state and an
// empty request log, its window gone when it ends. Include it first (see
// emulated_main_window.h). A target using it lists this header among its
// sources, so that moc sees the base's slots.

#include "support/emulated_main_window.h"
#include "support/stored_panel_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

namespace vestrel::test {

// The non-empty lines of captured output.
inline QStringList lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}

class MainWindowTestCase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = session.plugIn();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    void init() {
        QDir(panel_state::stateFolder()).removeRecursively();
        device->clearLog();
    }
    void cleanup() { window.reset(); }
    void cleanupTestCase() { session.stop(); }

protected:
    // A new window in place of the last one.
    void start() {
        session.openWindow();
        window->exitApplication = [](int status) { QCoreApplication::exit(status); };
    }

    EmulatedMainWindow session;
    // Short names for the session's parts.
    QTemporaryDir& home = session.home;
    std::unique_ptr<zr4emu::Bus>& bus = session.bus;
    std::unique_ptr<zr4emu::Device>& device = session.device;
    std::unique_ptr<MainWindow>& window = session.window;
};

} // namespace vestrel::test
