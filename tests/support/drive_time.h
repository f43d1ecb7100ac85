#pragma once

// Moves animations and timers to a chosen moment, so that a test neither
// sleeps nor races the clock of a busy machine.

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

namespace vestrel::test {

// Holds a started animation at `ms` after its start: the clock no longer
// moves it, and the animated property shows its value at that moment.
inline void holdAt(QAbstractAnimation& animation, int ms) {
    animation.pause();
    animation.setCurrentTime(ms);
}

// Brings an animation to its end, as if its whole duration had passed.
inline void finish(QAbstractAnimation& animation) {
    animation.setCurrentTime(animation.totalDuration());
}

// Delivers a timer's time-out now, through its own signal, so everything
// connected to it runs as it would when the interval is up.
inline void fireTimeout(QTimer& timer) {
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

// Delivers the events that are ready, and those they post in turn, until
// none is left: the layouts and paints a short wait would let run, without
// the wait.
inline void settle() {
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
}

} // namespace vestrel::test
