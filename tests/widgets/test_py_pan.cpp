/*
 * Exercises the PyPan knob through Qt Test. panGeometry maps a knob and a size to the arc box,
 * value arc span, disc and gradient centre used for painting, or to nothing for an empty range.
 * Wheel steps, left-button drags, double-clicks and set_value change value and pass the new value
 * to the value_to_strip callback, which the tests record. Drags are measured from the old_x and
 * old_y fields, which persist between drags. The rows show which of these inputs clamp to
 * min_value and max_value, and how a throwing callback behaves inside event handlers compared with
 * set_value.
 */
#include "gui/widgets/py_pan/py_pan.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QtTest>

#include "support/input_events.h"
#include "support/pixels.h"
#include "support/widget_checks.h"

using vestrel::PanGeometry;
using vestrel::PyPan;

namespace test = vestrel::test;

namespace {

// Default options with only the range changed.
PyPan::Options range(double min, double max) {
    PyPan::Options o;
    o.min_value = min;
    o.max_value = max;
    return o;
}

} // namespace

// Qt Test runs each private slot as a test case, and each X_data slot supplies the rows for X.
class TestPyPan : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void geometry_data();
    void geometry();
    void emptyRangeHasNoGeometry();
    void wheel_data();
    void wheel();
    void drag_data();
    void drag();
    void dragReferenceCarriesOver();
    void doubleClick_data();
    void doubleClick();
    void setValue();
    void valueText_data();
    void valueText();
    void painting();
    void emptyRangePaintsNothing();
    void shadow();
    void failingHookIsReported();
};

void TestPyPan::defaults() {
    PyPan p;
    QCOMPARE(p.value, 0.0);
    QCOMPARE(p.min_value, -90.0);
    QCOMPARE(p.max_value, 90.0);
    QCOMPARE(p.progress_width, 7);
    QVERIFY(p.progress_rounded_cap);
    QCOMPARE(p.startColor, QString("#007878"));
    QCOMPARE(p.endColor, QString("#00ffff"));
    QCOMPARE(p.knob_size, 0.8);
    QCOMPARE(p.old_x, 0);
    QCOMPARE(p.old_y, 0);
    // Without mouse tracking, move events arrive only while a button is held, which the drag tests
    // rely on.
    QVERIFY(!p.hasMouseTracking());
    QVERIFY(!p.parentWidget());
}

void TestPyPan::geometry_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QRectF>("arcBox");
    QTest::addColumn<int>("span");
    QTest::addColumn<QRectF>("disc");
    QTest::addColumn<QPointF>("conicalCenter");

    // For width 100 the arc box is inset by half the 7-pixel progress width (3.5) and is 93 wide.
    // The disc is 0.8 × 93 = 74.4 wide, centred with (100 − 74.4) / 2 = 12.8 on each side.
    const QRectF disc(12.8, 12.8, 74.4, 74.4);
    // Spans are in sixteenths of a degree, negative toward the right, and fit −4320 × value / (max
    // − min): 90 in a range of 180 gives −2160, which is 135°.
    QTest::newRow("100x100 centre") << QSize(100, 100) << 0.0 << -90.0 << 90.0
                                    << QRectF(3.5, 3.5, 93, 93) << 0 << disc << QPointF(50, 50);
    QTest::newRow("100x100 right end")
        << QSize(100, 100) << 90.0 << -90.0 << 90.0 << QRectF(3.5, 3.5, 93, 93) << -2160 << disc
        << QPointF(50, 50);
    QTest::newRow("100x100 left end")
        << QSize(100, 100) << -90.0 << -90.0 << 90.0 << QRectF(3.5, 3.5, 93, 93) << 2160 << disc
        << QPointF(50, 50);
    // 200 is not clamped: −4320 × 200 / 180 = −4800, which is 300°.
    QTest::newRow("100x100 past the track")
        << QSize(100, 100) << 200.0 << -90.0 << 90.0 << QRectF(3.5, 3.5, 93, 93) << -4800 << disc
        << QPointF(50, 50);
    // The disc follows the width only and reaches below the lower edge.
    QTest::newRow("100x60") << QSize(100, 60) << 0.0 << -90.0 << 90.0 << QRectF(3.5, 3.5, 93, 53)
                            << 0 << disc << QPointF(50, 30);
    // The span uses the value itself, not its offset from min: −4320 × 20 / 40 = −2160, the same
    // as 90 in the default range.
    QTest::newRow("asymmetric range")
        << QSize(100, 100) << 20.0 << 10.0 << 50.0 << QRectF(3.5, 3.5, 93, 93) << -2160 << disc
        << QPointF(50, 50);
}

void TestPyPan::geometry() {
    QFETCH(QSize, size);
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QRectF, arcBox);
    QFETCH(int, span);
    QFETCH(QRectF, disc);
    QFETCH(QPointF, conicalCenter);
    PyPan p(range(min, max));
    p.value = value;
    const std::optional<PanGeometry> g = panGeometry(p, size);
    QVERIFY(g);
    QCOMPARE(g->arcBox, arcBox);
    QCOMPARE(g->valueSpan, span);
    QCOMPARE(g->disc, disc);
    QCOMPARE(g->conicalCenter, conicalCenter);
    // The gradient radius and the 2-pixel-wide centre mark at the top, as tall as the 7-pixel
    // progress width, are the same in every row.
    QCOMPARE(g->discGradientRadius, 55.8);
    QCOMPARE(g->centerMark, QRectF(49, 0, 2, 7));
}

void TestPyPan::emptyRangeHasNoGeometry() {
    PyPan p(range(30, 30));
    QVERIFY(!panGeometry(p, QSize(100, 100)));
    // The value still moves.
    p.set_value(40);
    // set_value does not clamp: 40 stays even though the range is 30 to 30.
    QCOMPARE(p.value, 40.0);
    test::wheel(&p, QPoint(0, -120));
    // The wheel step down is taken because 40 lies above the minimum of 30.
    QCOMPARE(p.value, 39.0);
    test::mouse(&p, QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10});
    QCOMPARE(p.value, 0.0);
}

void TestPyPan::wheel_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("value");
    QTest::newRow("up") << 0.0 << QPoint(0, 120) << 1.0;
    QTest::newRow("small delta is still one step") << 0.0 << QPoint(0, 15) << 1.0;
    QTest::newRow("down") << 0.0 << QPoint(0, -120) << -1.0;
    // The rows fit a rule where only a positive y delta steps up; a purely horizontal scroll steps
    // down.
    QTest::newRow("sideways steps down") << 0.0 << QPoint(120, 0) << -1.0;
    QTest::newRow("up at the maximum") << 90.0 << QPoint(0, 120) << 90.0;
    QTest::newRow("down at the minimum") << -90.0 << QPoint(0, -120) << -90.0;
    // A bound blocks only a step toward it: up from 200 is blocked because 200 is not below 90,
    // while down from 200 is taken and gives 199.
    QTest::newRow("up beyond the range") << 200.0 << QPoint(0, 120) << 200.0;
    QTest::newRow("down beyond the range") << 200.0 << QPoint(0, -120) << 199.0;
}

void TestPyPan::wheel() {
    QFETCH(double, start);
    QFETCH(QPoint, delta);
    QFETCH(double, value);
    PyPan p;
    p.value = start;
    QList<double> calls;
    p.value_to_strip = [&](double v) { calls << v; };
    test::wheel(&p, delta);
    QCOMPARE(p.value, value);
    // Reported even when a bound kept the value.
    QCOMPARE(calls, QList<double>{value});
}

void TestPyPan::drag_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QPoint>("from"); // the last drag position
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QPoint>("reference"); // old_x, old_y afterwards

    const int left = Qt::LeftButton;
    // Each row fits value + dx − dy, measured from the stored reference: moving right or up raises
    // the value, moving left or down lowers it.
    QTest::newRow("right raises") << 0.0 << QPoint(10, 10) << QPoint(14, 10) << left << 4.0 << true
                                  << QPoint(14, 10);
    QTest::newRow("up raises") << 0.0 << QPoint(10, 10) << QPoint(10, 4) << left << 6.0 << true
                               << QPoint(10, 4);
    QTest::newRow("left lowers") << 0.0 << QPoint(10, 10) << QPoint(3, 10) << left << -7.0 << true
                                 << QPoint(3, 10);
    QTest::newRow("down lowers") << 0.0 << QPoint(10, 10) << QPoint(10, 12) << left << -2.0 << true
                                 << QPoint(10, 12);
    // The horizontal step clamps to 90; the vertical one is then skipped.
    QTest::newRow("diagonal at the maximum")
        << 88.0 << QPoint(10, 10) << QPoint(15, 7) << left << 90.0 << true << QPoint(15, 7);
    QTest::newRow("right and down")
        << 0.0 << QPoint(10, 10) << QPoint(13, 15) << left << -2.0 << true << QPoint(13, 15);
    QTest::newRow("first drag counts from the corner")
        << 0.0 << QPoint(0, 0) << QPoint(30, 40) << left << -10.0 << true << QPoint(30, 40);
    // −85 − 50 = −135 is clamped to −90; drags clamp, unlike set_value.
    QTest::newRow("clamped at the minimum")
        << -85.0 << QPoint(50, 0) << QPoint(0, 0) << left << -90.0 << true << QPoint(0, 0);
    QTest::newRow("no travel still reports")
        << 5.0 << QPoint(10, 10) << QPoint(10, 10) << left << 5.0 << true << QPoint(10, 10);
    // Only the left button on its own drags; with left and right together, neither the value nor
    // the reference changes and nothing is reported.
    QTest::newRow("left and right buttons do nothing")
        << 0.0 << QPoint(10, 10) << QPoint(40, 0) << int(Qt::LeftButton | Qt::RightButton) << 0.0
        << false << QPoint(10, 10);
    QTest::newRow("right button does nothing")
        << 0.0 << QPoint(10, 10) << QPoint(40, 0) << int(Qt::RightButton) << 0.0 << false
        << QPoint(10, 10);
}

void TestPyPan::drag() {
    QFETCH(double, start);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, buttons);
    QFETCH(double, value);
    QFETCH(bool, reported);
    QFETCH(QPoint, reference);
    PyPan p;
    p.value = start;
    p.old_x = from.x();
    p.old_y = from.y();
    QList<double> calls;
    p.value_to_strip = [&](double v) { calls << v; };
    test::moveMouse(&p, to, Qt::MouseButtons(buttons));
    QCOMPARE(p.value, value);
    QCOMPARE(calls, reported ? QList<double>{value} : QList<double>{});
    QCOMPARE(QPoint(p.old_x, p.old_y), reference);
}

void TestPyPan::dragReferenceCarriesOver() {
    PyPan p;
    p.resize(100, 100);
    test::moveMouse(&p, QPoint(30, 40), Qt::LeftButton); // -10
    // A new press does not reset the reference: the next drag counts from (30, 40).
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(60, 40));
    test::moveMouse(&p, QPoint(60, 40), Qt::LeftButton);
    // −10 + (60 − 30) = 20, counted from the previous drag's end point rather than from the press
    // point.
    QCOMPARE(p.value, 20.0);
}

void TestPyPan::doubleClick_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("button");
    QTest::addColumn<double>("value");
    QTest::newRow("left") << -90.0 << 90.0 << int(Qt::LeftButton) << 0.0;
    // Zero itself, not the minimum and not clamped.
    QTest::newRow("left, range without 0") << 10.0 << 50.0 << int(Qt::LeftButton) << 0.0;
    // A right double-click leaves the start value of 33 and makes no call.
    QTest::newRow("right does nothing") << -90.0 << 90.0 << int(Qt::RightButton) << 33.0;
}

void TestPyPan::doubleClick() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, button);
    QFETCH(double, value);
    PyPan p(range(min, max));
    p.value = 33;
    QList<double> calls;
    p.value_to_strip = [&](double v) { calls << v; };
    test::mouse(&p, QEvent::MouseButtonDblClick, Qt::MouseButton(button), {10, 10});
    QCOMPARE(p.value, value);
    // Only a left double-click reports, and what it reports is 0.
    QCOMPARE(calls, value == 0 ? QList<double>{0.0} : QList<double>{});
    if (value == 0)
        QCOMPARE(panGeometry(p, QSize(100, 100))->valueSpan, 0);
}

void TestPyPan::setValue() {
    PyPan p;
    QList<double> calls;
    p.value_to_strip = [&](double v) { calls << v; };
    p.set_value(200);
    QCOMPARE(p.value, 200.0);
    QCOMPARE(calls, QList<double>{200.0});
    // −4320 × 200 / 180 = −4800: the unclamped value carries through into the geometry.
    QCOMPARE(panGeometry(p, QSize(100, 100))->valueSpan, -4800);
    QCOMPARE(vestrel::panValueText(p.value, p.suffix), QString("200dB"));
    p.set_value(2.5);
    QCOMPARE(p.value, 2.5);
    // A programmatic change lets a failing hook through to its caller.
    p.value_to_strip = [](double) { throw std::runtime_error("x"); };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.set_value(1));
}

void TestPyPan::valueText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    // Shortest decimal form: whole values drop the fraction, 2.5 keeps its one digit, and the
    // suffix is appended as given.
    QTest::newRow("start") << 0.0 << "dB"
                           << "0dB";
    QTest::newRow("negative") << -12.0 << "dB"
                              << "-12dB";
    QTest::newRow("positive") << 45.0 << "dB"
                              << "45dB";
    QTest::newRow("fraction") << 2.5 << "dB"
                              << "2.5dB";
    QTest::newRow("shortest form") << 0.1 << "dB"
                                   << "0.1dB";
    QTest::newRow("no suffix") << 45.0 << ""
                               << "45";
}

void TestPyPan::valueText() {
    QFETCH(double, value);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(vestrel::panValueText(value, suffix), text);
}

void TestPyPan::painting() {
    PyPan p;
    p.resize(100, 100);
    const QColor track("#333333");
    const QColor center("#ff79c6");
    // Value 0: track on both sides, centre mark at the top.
    QImage img = p.grab().toImage();
    // (3, 50) and (96, 50) lie on the track's left and right ends at mid-height.
    QVERIFY(test::near(img.pixel(3, 50), track));
    QVERIFY(test::near(img.pixel(96, 50), track));
    QVERIFY(test::near(img.pixel(50, 3), center));
    // The disc is lit from the top left.
    QVERIFY(QColor(img.pixel(25, 25)).lightness() > QColor(img.pixel(75, 75)).lightness());

    // Value 90 covers the right half of the track, not the left.
    p.set_value(90);
    img = p.grab().toImage();
    QVERIFY(!test::near(img.pixel(96, 50), track, 30));
    QVERIFY(test::near(img.pixel(3, 50), track));

    // Without the background the track is gone.
    p.enable_bg = false;
    p.set_value(0);
    img = p.grab().toImage();
    QVERIFY(!test::near(img.pixel(3, 50), track));
    // The centre mark is drawn with or without the background.
    QVERIFY(test::near(img.pixel(50, 3), center));
}

void TestPyPan::emptyRangePaintsNothing() {
    PyPan p(range(0, 0));
    QWidget plain;
    p.resize(100, 100);
    plain.resize(100, 100);
    // An empty range paints nothing, so the grab matches a plain QWidget of the same size pixel
    // for pixel.
    QCOMPARE(p.grab().toImage(), plain.grab().toImage());
}

void TestPyPan::shadow() {
    PyPan p;
    p.resize(1000, 1000);
    // Delegates to the shared shadow helper with the knob's expected values, 1.0 and a translucent
    // cyan.
    test::checkShadow(p, 1.0, QColor(0, 255, 255, 80));
}

void TestPyPan::failingHookIsReported() {
    PyPan p;
    p.value_to_strip = [](double) { throw std::runtime_error("strip gone"); };
    // None of the three exceptions escapes its event handler.
    test::wheel(&p, QPoint(0, 120));
    test::moveMouse(&p, QPoint(5, 0), Qt::LeftButton);
    test::mouse(&p, QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10});
    // The double-click still set 0 even though the callback threw.
    QCOMPARE(p.value, 0.0);
    // The drag reference still moved to (5, 0) even though the callback threw.
    QCOMPARE(QPoint(p.old_x, p.old_y), QPoint(5, 0));
}

QTEST_MAIN(TestPyPan)
#include "test_py_pan.moc"
