#pragma once

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <QWidget>

// Small helpers shared by the navigation widget tests.
namespace navtest {

inline QString fixture(const char* name) {
    return QStringLiteral(VESTREL_TEST_FIXTURES "/navigation/") + QLatin1String(name);
}

// Colour (#rrggbb) of one pixel of what the widget paints.
inline QString pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x, y).name();
}

inline int alphaAt(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).alpha();
}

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

// Plays a pointer story: QEvent::Enter, QEvent::Leave, a left press or release
// (its event type), the same with the other mouse button (the type negated),
// and 0 for the caller's own step.
inline void play(QWidget* w, const QList<int>& events, Qt::MouseButton other = Qt::RightButton,
                 const std::function<void()>& step = {}) {
    for (int e : events) {
        if (e == 0 && step)
            step();
        else if (e == QEvent::Enter)
            enter(w);
        else if (e == QEvent::Leave)
            leave(w);
        else if (e < 0)
            mouse(w, QEvent::Type(-e), other);
        else if (e > 0)
            mouse(w, QEvent::Type(e), Qt::LeftButton);
    }
}

// The signals of a hand-painted button: clicked at a left press (before any
// release), released at a left release wherever the pointer is, a double click
// counting as two presses, the other mouse buttons silent, never pressed down.
inline void checkLeftButtonSignals(QPushButton* button) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy released(button, &QPushButton::released);
    QSignalSpy pressed(button, &QPushButton::pressed);
    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        mouse(button, QEvent::MouseButtonPress, b);
        mouse(button, QEvent::MouseButtonRelease, b);
    }
    QCOMPARE(clicked.count() + released.count(), 0);
    mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toBool(), false);
    QCOMPARE(released.count(), 0);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, {500, 500});
    QCOMPARE(released.count(), 1);
    mouse(button, QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(released.count(), 2);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(!button->isDown());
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
