/*
 * Checks PyKnob's value handling, its input handling, its drawing and its two hooks:
 * `valueChanged`, and `set_value_2_driver`, which runs only while the pointer is over the knob.
 * `Fixture` puts a 150×150 knob inside a `Host` that counts any event passed up to it, and records
 * every hook call together with the value the knob held during that call. The value tests drive
 * `set_value`, `driver_set_value`, wheel, press, double-click and drag events, then compare the
 * stored value and the recorded calls. Further tests cover the arc figures from `knobGeometry`,
 * the double-to-int conversion `truncatedInt`, painted pixels, how exceptions thrown by hooks are
 * reported or undone, and the drop shadow.
 */
#include "gui/widgets/py_knob/py_knob.h"

#include "gui/core/errors.h"
#include "gui/widgets/common/truncated_int.h"

#include "support/capture_output.h"
#include "support/drive_time.h"
#include "support/input_events.h"
#include "support/pixels.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace vestrel;
using test::pixel;

namespace {

// A knob in a parent that records the wheel and mouse events handed on to it.
struct Host : QWidget {
    // Any count above zero means the knob let an event through to its parent. Every input test
    // expects zero.
    int passedOn = 0;
    void wheelEvent(QWheelEvent*) override { ++passedOn; }
    void mousePressEvent(QMouseEvent*) override { ++passedOn; }
    void mouseMoveEvent(QMouseEvent*) override { ++passedOn; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++passedOn; }
};

// The knob is allocated with `new` and parented to `host`, so the host deletes it. Both are
// 150×150, the size the pixel and drag positions assume.
struct Fixture {
    Host host;
    PyKnob* knob;
    std::vector<int> changed;  // every valueChanged call
    std::vector<int> seen;     // the knob's value during each call
    std::vector<int> toDriver; // every set_value_2_driver call

    // The start value is passed in without clamping, as the constructor stores it, so a start
    // outside the range stays there until the first change.
    Fixture(int minValue, int maxValue, int value) {
        PyKnob::Options o;
        o.min_value = minValue;
        o.max_value = maxValue;
        o.value = value;
        knob = new PyKnob(o);
        knob->setParent(&host);
        knob->setGeometry(0, 0, 150, 150);
        host.resize(150, 150);
        // The hooks capture `this`, so the fixture must stay at its address while the knob can
        // still call them.
        knob->valueChanged = [this](int v) {
            changed.push_back(v);
            seen.push_back(knob->value);
        };
        knob->set_value_2_driver = [this](int v) { toDriver.push_back(v); };
    }

    // Entering the knob sets `touched`, which is what lets `set_value_2_driver` run.
    void enter() { test::enter(knob, {5, 5}); }
    void leave() { test::leave(knob); }
    bool wheel(QPoint delta) { return test::wheel(knob, delta, {75, 75}); }
    bool mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return test::sendMouse(knob, type, pos, button, buttons, modifiers);
    }
    bool move(QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton) {
        return test::moveMouse(knob, pos, buttons);
    }
    // One user change of each kind, from a knob whose last drag point is
    // (20, 20): a wheel step up, a drag up and right, or a Ctrl-press or
    // double-click.
    bool userChange(QEvent::Type type) {
        // Each case reaches a different event handler. The drag from (20, 20) to (25, 15) is one
        // step up and one step right, so from 50 it offers 52. The default case serves both the
        // Ctrl-press and the double-click, and both go to the minimum.
        switch (type) {
        case QEvent::Wheel:
            return wheel(QPoint(0, 120));
        case QEvent::MouseMove:
            return move(QPoint(25, 15));
        default:
            return mouse(type, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        }
    }
};

} // namespace

class TestPyKnob : public QObject {
    Q_OBJECT
private slots:
    void constructorDefaults();
    void setValueClampsAndAlwaysReports_data();
    void setValueClampsAndAlwaysReports();
    void driverHookOnlyWhileTouched();
    void driverSetValueIgnoredWhileTouched();
    void directWriteReportsNothing();
    void hookMayReplaceItself();
    void wheelTakesOneStep_data();
    void wheelTakesOneStep();
    void pressAndDoubleClick_data();
    void pressAndDoubleClick();
    void dragSteps_data();
    void dragSteps();
    void geometry_data();
    void geometry();
    void drawingFigures_data();
    void drawingFigures();
    void paintedKnob();
    void emptyRangePaints();
    void hookErrorsStopAtTheEventHandler();
    void refusedChangeIsUndone_data();
    void refusedChangeIsUndone();
    void hookErrorNamesTheHandler_data();
    void hookErrorNamesTheHandler();
    void emptiedHookIsSkipped_data();
    void emptiedHookIsSkipped();
    void addShadow();
};

void TestPyKnob::constructorDefaults() {
    PyKnob knob;
    // A default knob uses the range -80 to 6 and starts at its minimum.
    QCOMPARE(knob.value, -80);
    QCOMPARE(knob.progress_width, 7);
    QVERIFY(knob.progress_rounded_cap);
    QCOMPARE(knob.max_value, 6);
    QCOMPARE(knob.min_value, -80);
    QCOMPARE(knob.progress_color, QString("#00ffff"));
    QVERIFY(knob.enable_text);
    QCOMPARE(knob.font_family, QString("Segoe UI"));
    QCOMPARE(knob.font_size, 12);
    QCOMPARE(knob.suffix, QString("dB"));
    QCOMPARE(knob.text_color, QString("#ff79c6"));
    QVERIFY(knob.enable_bg);
    QCOMPARE(knob.bg_color, QString("#44475a"));
    QCOMPARE(knob.knob_size, 0.8);
    QCOMPARE(knob.old_x, 0);
    QCOMPARE(knob.old_y, 0);
    QVERIFY(!knob.touched);
    QVERIFY(knob.shadow.isNull());
    QVERIFY(!knob.hasMouseTracking());
    QVERIFY(knob.parentWidget() == nullptr);

    // The constructor stores the value unclamped.
    PyKnob::Options o;
    o.value = 500;
    o.min_value = 0;
    o.max_value = 100;
    QCOMPARE(PyKnob(o).value, 500);
}

void TestPyKnob::setValueClampsAndAlwaysReports_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("expected");
    // An input below the range is clamped to the minimum, here -90 to -80.
    QTest::newRow("dim at -70 ends at -80") << -80 << 0 << -70 << -90 << -80;
    QTest::newRow("150 on 0..100") << 0 << 100 << 50 << 150 << 100;
    QTest::newRow("inside the range") << 0 << 100 << 50 << 33 << 33;
    // Setting the same value again still calls `valueChanged` once.
    QTest::newRow("same value again") << 0 << 100 << 33 << 33 << 33;
    QTest::newRow("below a positive range") << 10 << 20 << 15 << 0 << 10;
    QTest::newRow("exactly the maximum") << -80 << 6 << 0 << 6 << 6;
}

void TestPyKnob::setValueClampsAndAlwaysReports() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, start);
    QFETCH(int, input);
    QFETCH(int, expected);
    Fixture f(minValue, maxValue, start);
    f.knob->set_value(input);
    QCOMPARE(f.knob->value, expected);
    QCOMPARE(f.changed, std::vector<int>{expected});
    QCOMPARE(f.seen, std::vector<int>{expected}); // stored before the hook runs
    QVERIFY(f.toDriver.empty());                  // the pointer is elsewhere
}

void TestPyKnob::driverHookOnlyWhileTouched() {
    Fixture f(-80, 0, -40);
    f.enter();
    QVERIFY(f.knob->touched);
    // A wheel step up takes -40 to -39. The following `set_value(5)` is clamped to 0. While the
    // knob is touched, both changes reach both hooks, the programmatic one included.
    QVERIFY(f.wheel(QPoint(0, 120)));
    f.knob->set_value(5);
    QCOMPARE(f.changed, (std::vector<int>{-39, 0}));
    QCOMPARE(f.toDriver, (std::vector<int>{-39, 0}));
    f.leave();
    QVERIFY(!f.knob->touched);
    // After the pointer leaves, only `valueChanged` hears of changes, so the driver list stays at
    // two entries.
    f.knob->set_value(-10);
    QCOMPARE(f.toDriver.size(), size_t(2));
    QCOMPARE(f.changed.back(), -10);
}

void TestPyKnob::driverSetValueIgnoredWhileTouched() {
    Fixture f(0, 100, 20);
    f.enter();
    // While the user is on the knob, a value coming from the driver is dropped entirely: no change
    // and no hook call.
    f.knob->driver_set_value(70);
    QCOMPARE(f.knob->value, 20);
    QVERIFY(f.changed.empty());
    QVERIFY(f.toDriver.empty());
    f.leave();
    // Once the pointer has left, the driver's 170 is clamped to 100 and reported through
    // `valueChanged`, but never echoed back to the driver.
    f.knob->driver_set_value(170);
    QCOMPARE(f.knob->value, 100);
    QCOMPARE(f.changed, std::vector<int>{100});
    QVERIFY(f.toDriver.empty());
}

void TestPyKnob::directWriteReportsNothing() {
    Fixture f(0, 100, 20);
    // Writing the field directly bypasses clamping and both hooks.
    f.knob->value = 250;
    QCOMPARE(f.knob->value, 250);
    QVERIFY(f.changed.empty());
    // A hook installed later is the one that runs.
    std::vector<int> later;
    f.knob->valueChanged = [&](int v) { later.push_back(v); };
    // Passing the stored 250 back through `set_value` clamps it to 100 and reports it to the hook
    // installed most recently.
    f.knob->set_value(f.knob->value);
    QCOMPARE(later, std::vector<int>{100});
    QVERIFY(f.changed.empty());
}

void TestPyKnob::hookMayReplaceItself() {
    Fixture f(0, 100, 20);
    std::vector<int> calls;
    const std::string tag = "first handler, long enough to live on the heap";
    // The hook installs its replacement before it finishes. The first call must still see its own
    // `tag` intact, giving 47 + 1, and the second call goes to the replacement, giving -2.
    f.knob->valueChanged = [&f, &calls, tag](int v) {
        f.knob->valueChanged = [&calls](int w) { calls.push_back(-w); };
        // Still running after its own replacement: its captures must be alive.
        calls.push_back(int(tag.size()) + v);
    };
    f.knob->set_value(1);
    f.knob->set_value(2);
    QCOMPARE(calls, (std::vector<int>{int(tag.size()) + 1, -2}));
}

void TestPyKnob::wheelTakesOneStep_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");
    // Each wheel event is exactly one step, whatever its size. A positive vertical delta steps up,
    // and anything else, including a zero or purely horizontal delta, steps down.
    QTest::newRow("up 120") << 0 << 100 << 50 << QPoint(0, 120) << 51;
    QTest::newRow("up 1") << 0 << 100 << 50 << QPoint(0, 1) << 51;
    QTest::newRow("up 960 still one step") << 0 << 100 << 50 << QPoint(0, 960) << 51;
    QTest::newRow("down -120") << 0 << 100 << 50 << QPoint(0, -120) << 49;
    QTest::newRow("zero delta steps down") << 0 << 100 << 50 << QPoint(0, 0) << 49;
    QTest::newRow("horizontal only steps down") << 0 << 100 << 50 << QPoint(120, 0) << 49;
    QTest::newRow("up at the maximum") << 0 << 100 << 100 << QPoint(0, 120) << 100;
    QTest::newRow("down at the minimum") << -80 << 0 << -80 << QPoint(0, -120) << -80;
    // Starting above the range at 140, one step up ends clamped at 100.
    QTest::newRow("above the range is pulled in") << 0 << 100 << 140 << QPoint(0, 120) << 100;
}

void TestPyKnob::wheelTakesOneStep() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, start);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);
    Fixture f(minValue, maxValue, start);
    QVERIFY(f.wheel(delta));
    QCOMPARE(f.knob->value, expected);
    QCOMPARE(f.changed, std::vector<int>{expected}); // also at a bound
    QCOMPARE(f.host.passedOn, 0);
}

void TestPyKnob::pressAndDoubleClick_data() {
    QTest::addColumn<int>("type"); // QEvent::Type
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toMinimum");
    // The event type, buttons and modifiers are stored as ints in the data table and converted
    // back in the test.
    const int press = QEvent::MouseButtonPress;
    const int dbl = QEvent::MouseButtonDblClick;
    const int ctrl = Qt::ControlModifier;
    // A press goes to the minimum only when Ctrl is the sole modifier, with either button.
    // Ctrl+Shift and Alt do nothing.
    QTest::newRow("Ctrl + left press") << press << int(Qt::LeftButton) << ctrl << true;
    QTest::newRow("Ctrl + right press") << press << int(Qt::RightButton) << ctrl << true;
    QTest::newRow("Ctrl + Shift press")
        << press << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("plain press") << press << int(Qt::LeftButton) << 0 << false;
    QTest::newRow("Alt press") << press << int(Qt::LeftButton) << int(Qt::AltModifier) << false;
    // A double-click goes to the minimum with any button and any modifiers.
    QTest::newRow("left double-click") << dbl << int(Qt::LeftButton) << 0 << true;
    QTest::newRow("right double-click with Shift")
        << dbl << int(Qt::RightButton) << int(Qt::ShiftModifier) << true;
}

void TestPyKnob::pressAndDoubleClick() {
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, toMinimum);
    Fixture f(-80, 0, -20);
    const auto b = Qt::MouseButton(button);
    QVERIFY(f.mouse(QEvent::Type(type), QPoint(40, 40), b, b, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(f.host.passedOn, 0);
    if (toMinimum) {
        QCOMPARE(f.knob->value, -80);
        QCOMPARE(f.changed, std::vector<int>{-80});
    } else {
        QCOMPARE(f.knob->value, -20);
        QVERIFY(f.changed.empty());
    }
}

// A drag compares the new position with `old_x` and `old_y`. Moving up or right is one step up and
// moving down or left is one step down, whatever the distance. An unchanged coordinate adds
// nothing.
void TestPyKnob::dragSteps_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("from"); // the last drag position
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("reported");
    const int left = Qt::LeftButton;
    QTest::newRow("up") << 0 << 100 << 50 << QPoint(20, 20) << QPoint(20, 10) << left << 51 << true;
    QTest::newRow("down far") << 0 << 100 << 50 << QPoint(20, 20) << QPoint(20, 140) << left << 49
                              << true;
    QTest::newRow("right") << 0 << 100 << 50 << QPoint(20, 20) << QPoint(21, 20) << left << 51
                           << true;
    QTest::newRow("up and right by two")
        << 0 << 100 << 50 << QPoint(20, 20) << QPoint(25, 15) << left << 52 << true;
    QTest::newRow("down and left by two")
        << 0 << 100 << 50 << QPoint(20, 20) << QPoint(15, 25) << left << 48 << true;
    QTest::newRow("up and left cancel")
        << 0 << 100 << 50 << QPoint(20, 20) << QPoint(15, 15) << left << 50 << true;
    QTest::newRow("no movement still reports")
        << 0 << 100 << 50 << QPoint(20, 20) << QPoint(20, 20) << left << 50 << true;
    // The vertical step is applied and clamped before the horizontal one. At 100, moving up clamps
    // back to 100, then moving left gives 99. Had the horizontal step come first, the result would
    // be 100.
    QTest::newRow("up and left at the maximum")
        << 0 << 100 << 100 << QPoint(20, 20) << QPoint(15, 15) << left << 99 << true;
    // Likewise at 0: moving down clamps to 0, then moving right gives 1.
    QTest::newRow("down and right at the minimum")
        << 0 << 100 << 0 << QPoint(20, 20) << QPoint(25, 25) << left << 1 << true;
    // The old point starts at (0, 0), so a first drag is measured from the corner: down then right
    // gives 0 → 0 → 1 here, and -40 → -41 → -40 in the next row.
    QTest::newRow("first drag of a mic knob at 0")
        << 0 << 100 << 0 << QPoint(0, 0) << QPoint(10, 10) << left << 1 << true;
    QTest::newRow("first drag in the middle")
        << -80 << 0 << -40 << QPoint(0, 0) << QPoint(10, 10) << left << -40 << true;
    QTest::newRow("up and right at the maximum")
        << 0 << 100 << 100 << QPoint(20, 20) << QPoint(25, 15) << left << 100 << true;
    // Only the left button held on its own drags. Any other combination leaves the value and the
    // stored old point unchanged and calls no hook.
    QTest::newRow("left and right held") << 0 << 100 << 50 << QPoint(20, 20) << QPoint(25, 15)
                                         << int(Qt::LeftButton | Qt::RightButton) << 50 << false;
    QTest::newRow("right held") << 0 << 100 << 50 << QPoint(20, 20) << QPoint(25, 15)
                                << int(Qt::RightButton) << 50 << false;
    QTest::newRow("no button") << 0 << 100 << 50 << QPoint(20, 20) << QPoint(25, 15) << 0 << 50
                               << false;
}

void TestPyKnob::dragSteps() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, start);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, buttons);
    QFETCH(int, expected);
    QFETCH(bool, reported);
    Fixture f(minValue, maxValue, start);
    f.knob->old_x = from.x();
    f.knob->old_y = from.y();
    QVERIFY(f.move(to, Qt::MouseButtons(buttons)));
    QCOMPARE(f.host.passedOn, 0);
    QCOMPARE(f.knob->value, expected);
    if (reported) {
        QCOMPARE(f.changed, std::vector<int>{expected});
        // A drag that is accepted stores its end point as the next drag's origin.
        QCOMPARE(QPoint(f.knob->old_x, f.knob->old_y), to);
    } else {
        QVERIFY(f.changed.empty());
        QCOMPARE(QPoint(f.knob->old_x, f.knob->old_y), from);
    }
}

void TestPyKnob::geometry_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("value");
    QTest::addColumn<QRect>("arcBox");
    QTest::addColumn<QRect>("rim");
    QTest::addColumn<QRect>("face");
    QTest::addColumn<int>("span");
    // In the 150-pixel rows, the arc box is 150 - 7 = 143 wide, inset by 7 / 2 = 3. The discs are
    // 143 × 0.8 = 114.4, truncated to 114. In the 48-pixel rows, the box is 41 and the discs are
    // 32.
    const QRect box150(3, 3, 143, 143), rim150(20, 20, 114, 114), face150(17, 17, 114, 114);
    QTest::newRow("speaker knob at -40")
        << 150 << -80 << 0 << -40 << box150 << rim150 << face150 << -2160;
    QTest::newRow("speaker knob at the minimum")
        << 150 << -80 << 0 << -80 << box150 << rim150 << face150 << 0;
    QTest::newRow("speaker knob at the maximum")
        << 150 << -80 << 0 << 0 << box150 << rim150 << face150 << -4320;
    // 33% of -4320 is -1425.6, which is truncated toward zero to -1425.
    QTest::newRow("mic knob at 33") << 48 << 0 << 100 << 33 << QRect(3, 3, 41, 41)
                                    << QRect(8, 8, 32, 32) << QRect(7, 7, 32, 32) << -1425;
    // A value written below the range gives a negative fraction: -0.1 × -4320 = 432. The span is
    // not clamped, so the arc turns the other way.
    QTest::newRow("written below the range") << 48 << 0 << 100 << -10 << QRect(3, 3, 41, 41)
                                             << QRect(8, 8, 32, 32) << QRect(7, 7, 32, 32) << 432;
    // When min equals max the span is 0, not a division by zero.
    QTest::newRow("empty range") << 150 << 5 << 5 << 5 << box150 << rim150 << face150 << 0;
}

void TestPyKnob::geometry() {
    QFETCH(int, size);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, value);
    QFETCH(QRect, arcBox);
    QFETCH(QRect, rim);
    QFETCH(QRect, face);
    QFETCH(int, span);
    const KnobGeometry g = knobGeometry(size, size, 7, 0.8, value, minValue, maxValue);
    QCOMPARE(g.arcBox, arcBox);
    QCOMPARE(g.rimDisc, rim);
    QCOMPARE(g.faceDisc, face);
    QCOMPARE(g.trackStart, 3600);
    QCOMPARE(g.trackSpan, -4320);
    QCOMPARE(g.valueSpan, span);
}

// The knob, the meter and the pan turn their double figures into Qt's integer
// drawing arguments with one conversion: toward zero, inside int, NaN as 0.
void TestPyKnob::drawingFigures_data() {
    QTest::addColumn<double>("figure");
    QTest::addColumn<int>("drawn");
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("fraction") << 41.9 << 41;
    QTest::newRow("negative fraction") << -2159.7 << -2159;
    QTest::newRow("largest int") << double(intMax) << intMax;
    QTest::newRow("beyond int") << 1e300 << intMax;
    QTest::newRow("below int") << -1e300 << intMin;
    QTest::newRow("infinity") << inf << intMax;
    QTest::newRow("minus infinity") << -inf << intMin;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TestPyKnob::drawingFigures() {
    QFETCH(double, figure);
    QFETCH(int, drawn);
    // The cases expect truncation toward zero for finite values inside int, saturation at the int
    // limits for huge values and infinities, and 0 for NaN.
    QCOMPARE(truncatedInt(figure), drawn);
}

void TestPyKnob::paintedKnob() {
    PyKnob::Options o;
    o.min_value = -80;
    o.max_value = 0;
    o.value = -40;
    // The text is turned off so that this image shows only the arcs and the face, and can serve as
    // the baseline for the text check below.
    o.enable_text = false;
    o.progress_color = "#00ff00";
    o.bg_color = "#0000ff";
    PyKnob knob(o);
    knob.resize(150, 150);
    const QImage plain = knob.grab().toImage();
    // The value arc runs clockwise from the lower left to the top; the track
    // goes on to the lower right; the bottom is the gap.
    QCOMPARE(pixel(plain, 3, 75), QColor("#00ff00"));
    QCOMPARE(pixel(plain, 24, 24), QColor("#00ff00"));
    QCOMPARE(pixel(plain, 146, 75), QColor("#0000ff"));
    QCOMPARE(pixel(plain, 125, 125), QColor("#0000ff"));
    const QColor gap = pixel(plain, 75, 146);
    QVERIFY(gap != QColor("#0000ff") && gap != QColor("#00ff00"));
    // The face is lit from the top left and darker towards the lower right.
    QVERIFY(pixel(plain, 40, 40).lightness() > pixel(plain, 110, 110).lightness());

    // The text is centred on the whole knob.
    knob.enable_text = true;
    knob.text_color = "#ff0000";
    const QImage text = knob.grab().toImage();
    // The box around every pixel that differs from the text-free image is the drawn text. Its
    // centre must lie within 3 pixels of 75 horizontally and 4 pixels vertically.
    int left = 150, right = -1, top = 150, bottom = -1;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            if (text.pixel(x, y) != plain.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QVERIFY(right > left);
    QVERIFY(qAbs((left + right) / 2.0 - 75) <= 3);
    QVERIFY(qAbs((top + bottom) / 2.0 - 75) <= 4);

    // Without the track, the lower right is left unpainted.
    knob.enable_bg = false;
    knob.enable_text = false;
    // With both the track and the text off, the right edge must look the same as the gap, meaning
    // nothing is painted there.
    QCOMPARE(pixel(knob.grab().toImage(), 146, 75), gap);
}

void TestPyKnob::emptyRangePaints() {
    PyKnob::Options o;
    o.min_value = 5;
    o.max_value = 5;
    o.value = 5;
    PyKnob knob(o);
    knob.resize(48, 48);
    QVERIFY(!knob.grab().toImage().isNull());
    // With an empty range, any value is clamped back to 5.
    knob.set_value(9);
    QCOMPARE(knob.value, 5);
}

void TestPyKnob::hookErrorsStopAtTheEventHandler() {
    Fixture f(0, 100, 50);
    // A throwing hook stands in for a driver that fails. User input must catch the exception and
    // print one line to standard error per event, rather than letting it out of the event handler.
    f.knob->valueChanged = [](int v) {
        throw std::runtime_error("device gone at " + std::to_string(v));
    };
    {
        vestrel::test::CaptureOutput err(STDERR_FILENO);
        QVERIFY(f.wheel(QPoint(0, 120)));
        // Offers the minimum, 0, and its error makes the second line.
        QVERIFY(f.mouse(QEvent::MouseButtonDblClick, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton));
        const QStringList lines = err.lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("device gone at 51"), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains("device gone at 0"), qPrintable(lines[1]));
    }
    // Each change was refused, so the knob is where it was.
    QCOMPARE(f.knob->value, 50);
    // Programmatic changes let the error through to the caller.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.knob->set_value(30));
    QCOMPARE(f.knob->value, 50);
}

// A change that valueChanged refuses (the device did not take it) leaves the
// knob as it was before the event, in value and on screen, and the next step
// starts from there. A ChangeKept failure came after the change took effect:
// the knob keeps the change and the screen shows it at once. The screen is
// the window's backing store, compared with what a forced repaint puts there.
void TestPyKnob::refusedChangeIsUndone_data() {
    QTest::addColumn<int>("way"); // a QEvent::Type, or None for set_value
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("after");
    // What each way offers from 50, with the old drag point at (20, 20): the wheel offers 51, the
    // double-click and Ctrl-press offer the minimum 0, the drag to (25, 15) offers 52, and
    // `set_value` is given 30. Each way yields two rows: refused, where the value returns to 50,
    // and kept, where it stays at the offered value.
    const struct {
        const char* name;
        QEvent::Type way;
        int offered;
    } ways[] = {
        {"wheel", QEvent::Wheel, 51},
        {"double-click", QEvent::MouseButtonDblClick, 0},
        {"Ctrl + press", QEvent::MouseButtonPress, 0},
        {"drag", QEvent::MouseMove, 52},
        {"set_value", QEvent::None, 30},
    };
    for (const auto& w : ways) {
        QTest::newRow(w.name) << int(w.way) << false << w.offered << 50;
        QTest::addRow("%s, change kept", w.name) << int(w.way) << true << w.offered << w.offered;
    }
}

void TestPyKnob::refusedChangeIsUndone() {
    QFETCH(int, way);
    QFETCH(bool, kept);
    QFETCH(int, offered);
    QFETCH(int, after);
    Fixture f(0, 100, 50);
    f.knob->old_x = 20;
    f.knob->old_y = 20;
    // The host is shown and exposed so that a window backing store exists, and `settle` lets
    // pending paints finish before the before-images are taken.
    f.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    test::settle();
    const QImage before = f.knob->grab().toImage();
    const QImage screenBefore = test::onScreen(f.host);
    std::vector<int> offers;
    f.knob->valueChanged = [&](int v) {
        offers.push_back(v);
        // `ChangeKept` means the change already took effect despite the error, so the knob must
        // keep the new value.
        if (kept)
            throw ChangeKept("taken, not stored");
        throw std::runtime_error("refused");
    };
    {
        vestrel::test::CaptureOutput err(STDERR_FILENO);
        if (way == QEvent::None)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.knob->set_value(30));
        else
            QVERIFY(f.userChange(QEvent::Type(way)));
        // User events report the error as one line on standard error. `set_value` prints nothing,
        // because the error goes to its caller.
        QCOMPARE(err.lines().size(), way == QEvent::None ? 0 : 1);
    }
    QCOMPARE(offers, std::vector<int>{offered});
    QCOMPARE(f.knob->value, after);
    QCOMPARE(f.knob->grab().toImage() == before, !kept);
    test::settle();
    const QImage shown = test::onScreen(f.host);
    // If a forced repaint changes nothing on screen, then what was shown after settling was
    // already current, with no stale image left behind.
    f.host.repaint();
    QVERIFY(shown == test::onScreen(f.host));
    QCOMPARE(shown == screenBefore, !kept);
    // With the hook cleared, one more wheel step must start from the value the knob ended at: 50 →
    // 51 when refused, or offered + 1 when kept.
    f.knob->valueChanged = nullptr;
    QVERIFY(f.wheel(QPoint(0, 120)));
    QCOMPARE(f.knob->value, after + 1);
}

// The error line names the event handler that ran, as "Class.member".
void TestPyKnob::hookErrorNamesTheHandler_data() {
    QTest::addColumn<int>("type"); // QEvent::Type
    QTest::addColumn<QString>("line");
    QTest::newRow("wheel") << int(QEvent::Wheel) << "PyKnob.wheelEvent: device gone at 51";
    QTest::newRow("double-click") << int(QEvent::MouseButtonDblClick)
                                  << "PyKnob.mouseDoubleClickEvent: device gone at 0";
    QTest::newRow("Ctrl + press") << int(QEvent::MouseButtonPress)
                                  << "PyKnob.mousePressEvent: device gone at 0";
    QTest::newRow("drag") << int(QEvent::MouseMove) << "PyKnob.mouseMoveEvent: device gone at 52";
}

void TestPyKnob::hookErrorNamesTheHandler() {
    QFETCH(int, type);
    QFETCH(QString, line);
    Fixture f(0, 100, 50);
    // The old point is set so that the drag row offers 52, as in the expected line.
    f.knob->old_x = 20;
    f.knob->old_y = 20;
    f.knob->valueChanged = [](int v) {
        throw std::runtime_error("device gone at " + std::to_string(v));
    };
    vestrel::test::CaptureOutput err(STDERR_FILENO);
    QVERIFY(f.userChange(QEvent::Type(type)));
    QCOMPARE(err.lines(), QStringList{line});
}

// An owner that empties a hook gets the do-nothing default's behaviour: the
// turn still reaches the other hook and nothing is reported.
void TestPyKnob::emptiedHookIsSkipped_data() {
    QTest::addColumn<bool>("emptyValueChanged");
    QTest::addColumn<std::vector<int>>("changed");
    QTest::addColumn<std::vector<int>>("toDriver");
    QTest::newRow("valueChanged") << true << std::vector<int>{} << std::vector<int>{51};
    QTest::newRow("set_value_2_driver") << false << std::vector<int>{51} << std::vector<int>{};
}

void TestPyKnob::emptiedHookIsSkipped() {
    QFETCH(bool, emptyValueChanged);
    QFETCH(std::vector<int>, changed);
    QFETCH(std::vector<int>, toDriver);
    Fixture f(0, 100, 50);
    // Assigning `nullptr` empties the chosen hook. The wheel step must then skip it without
    // printing anything, while the other hook still receives 51.
    if (emptyValueChanged)
        f.knob->valueChanged = nullptr;
    else
        f.knob->set_value_2_driver = nullptr;
    // Entering makes the knob touched, so `set_value_2_driver` is also called.
    f.enter();
    {
        vestrel::test::CaptureOutput err(STDERR_FILENO);
        QVERIFY(f.wheel(QPoint(0, 120)));
        QCOMPARE(err.lines(), QStringList());
    }
    QCOMPARE(f.knob->value, 51);
    QCOMPARE(f.changed, changed);
    QCOMPARE(f.toDriver, toDriver);
    f.knob->set_value(60); // a programmatic change does not throw either
    QCOMPARE(f.knob->value, 60);
}

void TestPyKnob::addShadow() {
    PyKnob knob;
    knob.resize(150, 150);
    knob.add_shadow(false);
    QVERIFY(knob.shadow.isNull());
    QVERIFY(knob.graphicsEffect() == nullptr);
    knob.add_shadow(true);
    QVERIFY(!knob.shadow.isNull());
    QCOMPARE(knob.graphicsEffect(), knob.shadow.data());
    // Both expected radii are 150 times a factor: the second argument 0.2 gives 30, and 15 matches
    // a factor of 0.1. The colour equals the default `progress_color`.
    QCOMPARE(knob.shadow->blurRadius(), 15.0);
    QCOMPARE(knob.shadow->offset(), QPointF(0, 0));
    QCOMPARE(knob.shadow->color(), QColor("#00ffff"));
    // Calling `add_shadow` again on a knob that already has a shadow updates the radius that
    // `shadow` reports.
    knob.add_shadow(true, 0.2);
    QCOMPARE(knob.shadow->blurRadius(), 30.0);
}

QTEST_MAIN(TestPyKnob)
#include "test_py_knob.moc"
