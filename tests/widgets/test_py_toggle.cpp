/*
 * Tests the toggle switch's size, cursor and colours, its knob animation on the "position"
 * property, and its click handling. Pixels are sampled on row 14, the middle of the 28-pixel
 * height, to tell the track from the knob. finish runs an animation to its end and holdAt stops it
 * at a given millisecond, so positions are read without waiting.
 */
#include "gui/widgets/py_toggle/py_toggle.h"

#include "support/drive_time.h"
#include "support/pixels.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace vestrel;
using vestrel::test::finish;
using vestrel::test::holdAt;
using test::pixel;

class TestPyToggle : public QObject {
    Q_OBJECT
private slots:
    void newSwitch();
    void reachesItsEnds_data();
    void reachesItsEnds();
    void changeWhileMovingStartsFromWhereItStands();
    void clickAnywhereToggles_data();
    void clickAnywhereToggles();
    void easingAndDuration();
};

void TestPyToggle::newSwitch() {
    PyToggle t;
    QCOMPARE(t.size(), QSize(50, 28));
    QCOMPARE(t.minimumSize(), t.maximumSize());
    QVERIFY(!t.isChecked());
    QVERIFY(t.text().isEmpty());
    // The knob rests 3 pixels from the left edge until it is first moved.
    QCOMPARE(t.position(), 3.0);
    QCOMPARE(t.property("position").toDouble(), 3.0);
    QCOMPARE(t.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(pixel(&t, 40, 14), QColor("#777"));
    QCOMPARE(pixel(&t, 14, 14), QColor("#DDD")); // knob centre at 3 + 11
    QCOMPARE(pixel(&t, 14, 1), QColor("#777"));  // 3 px of track above the knob
}

void TestPyToggle::reachesItsEnds_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("checkedEnd");
    // The checked end is the width minus 26: 50 gives 24 and 80 gives 54.
    QTest::newRow("default width") << 50 << 24.0;
    QTest::newRow("wide") << 80 << 54.0;
    // A 20-pixel switch gives -6, a knob reaching past the left edge, so the knob pixel check
    // below is skipped for it.
    QTest::newRow("narrower than the knob") << 20 << -6.0;
}

void TestPyToggle::reachesItsEnds() {
    QFETCH(int, width);
    QFETCH(double, checkedEnd);
    PyToggle::Options o;
    o.width = width;
    o.bg_color = "#102030";
    o.active_color = "#00ff00";
    o.circle_color = "#ffffff";
    PyToggle t(o);
    // Right after setChecked the knob still stands at 3, so x=1 is clear of it on a narrow switch,
    // and the right edge is clear on wider ones.
    const int trackX = width < 30 ? 1 : width - 2; // a point of the track beside the knob
    t.setChecked(true);
    // The track turns at once; the knob takes its time.
    QCOMPARE(pixel(&t, trackX, 14), QColor("#00ff00"));
    QCOMPARE(t.animation->state(), QAbstractAnimation::Running);
    finish(*t.animation);
    QCOMPARE(t.animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(t.position(), checkedEnd);
    if (checkedEnd > 0)
        QCOMPARE(pixel(&t, int(checkedEnd) + 11, 14), QColor("#ffffff"));
    // The track colour changes at once, before the knob moves back.
    t.setChecked(false);
    QCOMPARE(pixel(&t, width - 2, 14), QColor("#102030"));
    QCOMPARE(t.animation->state(), QAbstractAnimation::Running);
    finish(*t.animation);
    QCOMPARE(t.animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(t.position(), 4.0); // not back to 3
}

void TestPyToggle::changeWhileMovingStartsFromWhereItStands() {
    PyToggle::Options o;
    o.animation_curve = QEasingCurve(QEasingCurve::Linear);
    PyToggle t(o);
    t.setChecked(true);
    holdAt(*t.animation, 250); // half way: 3 + (24 - 3) / 2
    QCOMPARE(t.position(), 13.5);
    QVERIFY(t.position() > 8);
    t.animation->resume();
    t.setChecked(false);
    const double where = t.position();
    QVERIFY(where > 8 && where < 24);
    holdAt(*t.animation, 100); // a fifth of the way back from 13.5 to 4
    // Linear over 500 ms, so 100 ms is a fifth: 13.5 - (13.5 - 4) / 5 = 11.6.
    QCOMPARE(t.position(), 11.6);
    QVERIFY(t.position() <= where); // moving back, no jump to either end
    QVERIFY(t.position() > 4);
    finish(*t.animation);
    QCOMPARE(t.animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(t.position(), 4.0);
}

void TestPyToggle::clickAnywhereToggles_data() {
    QTest::addColumn<QPoint>("point");
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("on the knob") << QPoint(14, 14);
    QTest::newRow("far right bottom") << QPoint(49, 27);
}

void TestPyToggle::clickAnywhereToggles() {
    QFETCH(QPoint, point);
    PyToggle t;
    // One stateChanged per click shows each click toggles exactly once.
    QSignalSpy changed(&t, &QCheckBox::stateChanged);
    QTest::mouseClick(&t, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(t.isChecked());
    QCOMPARE(changed.count(), 1);
    // The animation aims at the checked end for a 50-pixel switch, and at 4 for the unchecked one.
    QCOMPARE(t.animation->endValue().toDouble(), 24.0);
    QTest::mouseClick(&t, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(!t.isChecked());
    QCOMPARE(t.animation->endValue().toDouble(), 4.0);
}

void TestPyToggle::easingAndDuration() {
    PyToggle t;
    QCOMPARE(t.animation->easingCurve().type(), QEasingCurve::OutBounce);
    QCOMPARE(t.animation->duration(), 500);
    QCOMPARE(t.animation->targetObject(), &t);
    QCOMPARE(t.animation->propertyName(), QByteArray("position"));
    PyToggle::Options o;
    o.animation_curve = QEasingCurve(QEasingCurve::InOutQuad);
    QCOMPARE(PyToggle(o).animation->easingCurve().type(), QEasingCurve::InOutQuad);
}

QTEST_MAIN(TestPyToggle)
#include "test_py_toggle.moc"
