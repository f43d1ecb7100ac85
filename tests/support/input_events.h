#pragma once

// Pointer events delivered straight to one widget, in its own coordinates,
// without a shown window or the platform's pointer.

#include <QCoreApplication>
#include <QEnterEvent>
#include <QList>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <functional>

namespace vestrel::test {

inline void enter(QWidget* w, QPoint at = {1, 1}) {
    const QPointF local(at);
    QEnterEvent e(local, local, w->mapToGlobal(local));
    QCoreApplication::sendEvent(w, &e);
}

inline void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// True when the widget accepted the event.
inline bool sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// A press, double click or release of one button: the button is held during
// the event except for a release.
inline void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at = {5, 5},
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    sendMouse(w, type, at, button, held, modifiers);
}

inline bool moveMouse(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton) {
    return sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, buttons);
}

// True when the widget accepted the event.
inline bool wheel(QWidget* w, QPoint angleDelta, QPoint at = {5, 5}) {
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), angleDelta, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
    return e.isAccepted();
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

} // namespace vestrel::test
