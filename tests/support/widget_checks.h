#pragma once

// Checks and hosts that several widget tests share.

#include "support/input_events.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace vestrel::test {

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

// add_shadow(false) leaves the effect alone; add_shadow(true) installs a
// centred shadow of the given blur and colour, kept in the widget's field.
template <typename Widget> void checkShadow(Widget& w, qreal blurRadius, const QColor& color) {
    w.add_shadow(false);
    QVERIFY(!w.graphicsEffect());
    w.add_shadow(true);
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(w.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect, w.shadow.data());
    QCOMPARE(effect->blurRadius(), blurRadius);
    QCOMPARE(effect->offset(), QPointF(0, 0));
    QCOMPARE(effect->color(), color);
    w.add_shadow(false);
    QCOMPARE(w.graphicsEffect(), effect);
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

} // namespace vestrel::test
