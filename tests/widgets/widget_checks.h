#pragma once

// Small helpers shared by the widget tests of this folder.

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include <cstdlib>

namespace checks {

inline QString fixture(const QString& name) {
    QFile f(QStringLiteral(VESTREL_TEST_FIXTURES "/widgets/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Antialiasing blends edges: colours are compared with a tolerance per channel.
inline bool near(QRgb px, const QColor& want, int tolerance = 10) {
    const QColor got(px);
    return std::abs(got.red() - want.red()) <= tolerance &&
           std::abs(got.green() - want.green()) <= tolerance &&
           std::abs(got.blue() - want.blue()) <= tolerance;
}

// One wheel event delivered straight to the widget.
inline void wheel(QWidget* w, QPoint angleDelta) {
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), angleDelta, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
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

} // namespace checks
