#pragma once

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

// Small helpers shared by the navigation widget tests.
namespace navtest {

inline QString fixture(const char* name) {
    return QStringLiteral(VESTREL_TEST_FIXTURES "/nav/") + QLatin1String(name);
}

// Colour (#rrggbb) of one pixel of what the widget paints.
inline QString pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y).name();
}

inline int alphaAt(const QImage& image, int x, int y) { return image.pixelColor(x, y).alpha(); }

inline void enter(QWidget* w) {
    const QPointF local(1, 1);
    QEnterEvent e(local, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &e);
}

inline void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

inline void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 5}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A window whose central widget fills it, as the main window's does: the
// reference widget and the tooltip host share their origin.
struct HostWindow {
    QWidget window;
    QWidget* central = nullptr;
    QHBoxLayout* layout = nullptr;
    HostWindow() {
        auto* outer = new QHBoxLayout(&window);
        outer->setContentsMargins(0, 0, 0, 0);
        central = new QWidget();
        outer->addWidget(central);
        layout = new QHBoxLayout(central);
        layout->setContentsMargins(40, 60, 40, 40);
        window.resize(600, 400);
    }
    void show() {
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
    }
};

} // namespace navtest
