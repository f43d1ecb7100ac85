/*
 * Drives the fader widget through its public slider, readout label and hook fields, and checks
 * what it shows and reports. HookLog records the calls of the two reporting hooks. ShownFader
 * holds a shown fader at -300 with logged hooks and one fixed gesture: a 40-pixel drag of the
 * handle, then a Control double click on the groove. The hook-replacement tests empty or swap one
 * hook by name and run that gesture. Readout checks rely on the label showing a tenth of the
 * slider value with one decimal, or -oo at the default minimum.
 */
#include "gui/core/paths.h"
#include "gui/widgets/py_slider/py_slider.h"

#include <QDir>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <stdexcept>

#include "support/capture_output.h"
#include "support/fixture_files.h"
#include "support/input_events.h"
#include "support/widget_checks.h"

using vestrel::PySlider;

namespace test = vestrel::test;

namespace {

// Records every call of both hooks of a fader.
struct HookLog {
    // Every argument passed to value_to_strip, in call order; tests compare the whole list, so an
    // extra or a missing call fails.
    QList<double> values;
    int selected = 0;
    // Overwrites both hooks, so any hook set before is lost; the lambdas capture this, so the log
    // must stay alive as long as the fader can call them.
    void attach(PySlider& s) {
        s.value_to_strip = [this](double v) { values << v; };
        s.selected = [this] { ++selected; };
    }
};

// A shown fader at -300 whose hooks are logged; the owner then empties or
// replaces one of them by name.
struct ShownFader {
    PySlider s;
    HookLog log;

    // The value moves to -300 before the log is attached, so that move is not logged and the log
    // starts empty.
    ShownFader() {
        s.resize(40, 300);
        s.show();
        s.slider->setValue(-300);
        log.attach(s);
    }

    // A name that matches none of the four branches, as the "none" row passes, changes nothing.
    // With throwing false the named hook becomes nullptr; with true it throws "<name> failed",
    // which the stderr check expects to find.
    void setHook(const QString& name, bool throwing) {
        // Captures name by value, so the message still holds once setHook has returned.
        const auto fail = [name] { throw std::runtime_error(name.toStdString() + " failed"); };
        if (name == "value_to_strip")
            s.value_to_strip =
                throwing ? std::function<void(double)>([fail](double) { fail(); }) : nullptr;
        else if (name == "selected")
            s.selected = throwing ? std::function<void()>(fail) : nullptr;
        else if (name == "slider_origin_mouse_press_event")
            s.slider_origin_mouse_press_event =
                throwing ? std::function<void(QMouseEvent*)>([fail](QMouseEvent*) { fail(); })
                         : nullptr;
        else if (name == "slider_origin_double_click_event")
            s.slider_origin_double_click_event =
                throwing ? std::function<void(QMouseEvent*)>([fail](QMouseEvent*) { fail(); })
                         : nullptr;
    }

    // Where the slider draws its handle now.
    QPoint handleCentre() const {
        QSlider* q = s.slider;
        // Fills the same style option the slider paints with, so the style's handle rectangle is
        // the one on screen; sliderPosition and value are both copied because they can differ
        // during a drag.
        QStyleOptionSlider opt;
        opt.initFrom(q);
        opt.orientation = q->orientation();
        opt.minimum = q->minimum();
        opt.maximum = q->maximum();
        opt.sliderPosition = q->sliderPosition();
        opt.sliderValue = q->value();
        opt.singleStep = q->singleStep();
        opt.pageStep = q->pageStep();
        opt.tickPosition = q->tickPosition();
        opt.tickInterval = q->tickInterval();
        opt.upsideDown = !q->invertedAppearance(); // vertical: the minimum at the bottom
        opt.subControls = QStyle::SC_All;
        return q->style()
            ->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, q)
            .center();
    }

    // The user drags the handle 40 pixels up, then double-clicks the groove
    // far from the handle with Control held.
    void dragThenResetClick() {
        const QPoint from = handleCentre();
        // Upwards raises the value of a vertical slider with its minimum at the bottom, so a
        // grabbed handle ends above -300.
        const QPoint to = from - QPoint(0, 40);
        // The press lands on the handle's centre, which is what grabs it; the tests expect the
        // value to stay at -300 when slider_origin_mouse_press_event is emptied.
        test::sendMouse(s.slider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        test::sendMouse(s.slider, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        test::sendMouse(s.slider, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        // Read before the double click, which resets the value to 0 in every row, so this keeps
        // the drag's own result.
        dragged = s.slider->value();
        // Twenty pixels from the top of the 300-pixel fader is far above the handle at -300 or
        // after the drag, and a page step of 0 keeps a groove press from moving the value.
        const QPoint groove(s.slider->width() / 2, 20);
        // The events of a real double click, in the order a window system sends them.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            // Control is the modifier that turns the double click into a reset to 0.
            test::sendMouse(s.slider, type, groove, Qt::LeftButton, held, Qt::ControlModifier);
        }
    }

    int dragged = 0; // the value after the drag
};

} // namespace

class TestPySlider : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void construction_data();
    void construction();
    void readout_data();
    void readout();
    void sameValueCallsNoHook();
    void doubleClick_data();
    void doubleClick();
    void pressReportsSelected();
    void wheel_data();
    void wheel();
    void styleSheet();
    void handleImageFromWorkingDirectory();
    void shadow();
    void failingHookIsReported();
    void emptiedHookIsSkipped_data();
    void emptiedHookIsSkipped();
    void failingHookNamesItself_data();
    void failingHookNamesItself();
};

void TestPySlider::defaults() {
    PySlider s;
    QCOMPARE(s.slider->minimum(), -640);
    QCOMPARE(s.slider->maximum(), 60);
    QCOMPARE(s.slider->value(), -640);
    QCOMPARE(s.slider->orientation(), Qt::Vertical);
    QCOMPARE(s.slider->tickInterval(), 60);
    QCOMPARE(s.slider->tickPosition(), QSlider::TicksBothSides);
    // A page step of 0 is what lets the groove clicks in the other tests land without moving the
    // value.
    QCOMPARE(s.slider->pageStep(), 0);
    QCOMPARE(s.slider->singleStep(), 1);
    QCOMPARE(s.lable->text(), QString("-oo"));
    QCOMPARE(s.lable->alignment(), Qt::AlignCenter);
    // This sheet is on the fader itself; the inner slider has its own sheet, checked against a
    // fixture in styleSheet.
    QCOMPARE(s.styleSheet(), QString("color: white;font-size: 8px;background-color: none;"));
    // Slider above readout, in the fader's own layout.
    QCOMPARE(s.layout(), s.layout_);
    QCOMPARE(s.layout_->itemAt(0)->widget(), s.slider);
    QCOMPARE(s.layout_->itemAt(1)->widget(), s.lable);
    QCOMPARE(s.layout_->spacing(), 0);
    QCOMPARE(s.layout_->contentsMargins(), QMargins());
}

void TestPySlider::construction_data() {
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("default range") << -640 << 60 << -640 << "-oo";
    // Putting the slider at its minimum is then no change: the plain readout stays.
    QTest::newRow("minimum 0") << 0 << 100 << 0 << "0.0";
    // Ranges without 0 move the value while the range is set.
    QTest::newRow("range above 0") << 10 << 50 << 10 << "1.0";
    // The clamp from 0 to -100 lands on the minimum, so the readout shows -oo rather than -10.0.
    QTest::newRow("range below 0") << -100 << -20 << -100 << "-oo";
}

// Only the two bounds are set; every other option keeps its default.
void TestPySlider::construction() {
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QString, text);
    PySlider::Options o;
    o.min_value = min;
    o.max_value = max;
    PySlider s(o);
    QCOMPARE(s.min_value, min);
    QCOMPARE(s.max_value, max);
    QCOMPARE(s.slider->value(), value);
    QCOMPARE(s.lable->text(), text);
}

// The hook column is the value_to_strip argument, the slider value divided by 10: -123 gives
// -12.3. At the minimum the readout shows -oo while the hook still gets -64.0.
void TestPySlider::readout_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hook");
    QTest::newRow("-639") << -639 << -639 << "-63.9" << -63.9;
    QTest::newRow("-5") << -5 << -5 << "-0.5" << -0.5;
    QTest::newRow("0") << 0 << 0 << "0.0" << 0.0;
    QTest::newRow("1") << 1 << 1 << "0.1" << 0.1;
    QTest::newRow("60") << 60 << 60 << "6.0" << 6.0;
    // QSlider clamps 70 to the maximum of 60, so both the readout and the hook see 6.0.
    QTest::newRow("70 clamps") << 70 << 60 << "6.0" << 6.0;
    QTest::newRow("minimum") << -640 << -640 << "-oo" << -64.0;
    QTest::newRow("below minimum") << -700 << -640 << "-oo" << -64.0;
    QTest::newRow("-123") << -123 << -123 << "-12.3" << -12.3;
}

void TestPySlider::readout() {
    QFETCH(int, set);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(double, hook);
    PySlider s;
    // Starting at -300 makes the set of every row a real change, so the hook runs exactly once.
    s.slider->setValue(-300);
    HookLog log;
    log.attach(s);
    s.slider->setValue(set);
    QCOMPARE(s.slider->value(), value);
    QCOMPARE(s.lable->text(), text);
    QCOMPARE(log.values, QList<double>{hook});
}

void TestPySlider::sameValueCallsNoHook() {
    PySlider s;
    HookLog log;
    log.attach(s);
    // The default value is already -640, so QSlider emits no change and no hook runs; the same
    // holds for the second setValue(5).
    s.slider->setValue(-640);
    QVERIFY(log.values.isEmpty());
    s.slider->setValue(5);
    s.slider->setValue(5);
    QCOMPARE(log.values, QList<double>{0.5});
}

void TestPySlider::doubleClick_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("onSlider"); // else on the readout under it
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    QTest::newRow("Control alone") << ctrl << true << false;
    QTest::newRow("Control alone, on the slider") << ctrl << true << true;
    // The modifiers must be exactly Control: adding Shift leaves the value at -300.
    QTest::newRow("Control and Shift")
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false << false;
    QTest::newRow("no modifier") << Qt::KeyboardModifiers() << false << false;
    QTest::newRow("no modifier, on the slider") << Qt::KeyboardModifiers() << false << true;
}

void TestPySlider::doubleClick() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, reset);
    QFETCH(bool, onSlider);
    PySlider s;
    s.resize(40, 300);
    s.show();
    // Waits until the window is mapped, so the mouse events reach a visible widget.
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    s.slider->setValue(-300);
    HookLog log;
    log.attach(s);
    // A double click is a press, a release and the double-click event. On the
    // slider it hits the groove far from the handle, which a page step of 0 keeps.
    QWidget* target = onSlider ? static_cast<QWidget*>(s.slider) : s.lable;
    const QPoint at = onSlider ? QPoint(s.slider->width() / 2, 20) : s.lable->rect().center();
    QTest::mouseClick(target, Qt::LeftButton, modifiers, at);
    QTest::mouseDClick(target, Qt::LeftButton, modifiers, at);
    QCOMPARE(s.slider->value(), reset ? 0 : -300);
    QCOMPARE(s.lable->text(), reset ? QString("0.0") : QString("-30.0"));
    // One report for each of the two presses, one at the end.
    QCOMPARE(log.selected, 3);
}

void TestPySlider::pressReportsSelected() {
    PySlider s;
    s.resize(40, 300);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    HookLog log;
    log.attach(s);
    // The point lies on the groove and no value is checked; only the selected report is.
    QTest::mouseClick(s.slider, Qt::LeftButton, {}, QPoint(20, 100));
    QCOMPARE(log.selected, 1);
    QTest::mouseClick(s.lable, Qt::LeftButton);
    QCOMPARE(log.selected, 2);
}

void TestPySlider::wheel_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("value");
    QTest::newRow("up") << 0 << QPoint(0, 120) << 1;
    QTest::newRow("down") << 0 << QPoint(0, -120) << -1;
    // A positive horizontal delta lowers the value, the opposite of a positive vertical delta.
    QTest::newRow("sideways steps down") << 0 << QPoint(120, 0) << -1;
    QTest::newRow("up at the maximum") << 60 << QPoint(0, 120) << 60;
    QTest::newRow("down at the minimum") << -640 << QPoint(0, -120) << -640;
}

void TestPySlider::wheel() {
    QFETCH(int, start);
    QFETCH(QPoint, delta);
    QFETCH(int, value);
    PySlider s;
    s.slider->setValue(start);
    HookLog log;
    log.attach(s);
    // The wheel event goes to the fader, not to its inner slider, so the fader itself must turn it
    // into a step.
    test::wheel(&s, delta);
    QCOMPARE(s.slider->value(), value);
    // When clamping keeps the value at its start, QSlider emits no change and the hook is not
    // called.
    QCOMPARE(log.values.size(), value == start ? 0 : 1);
}

void TestPySlider::styleSheet() {
    const QString expected = test::fixtureText("widgets/slider_default.qss");
    // A non-empty expectation keeps the comparisons below from passing on nothing.
    QVERIFY(!expected.isEmpty());
    PySlider plain;
    QCOMPARE(plain.slider->styleSheet(), expected);
    // Arguments without a placeholder change nothing.
    PySlider::Options o;
    o.handle_size = 99;
    o.fader_groove_width = 1;
    o.fader_border_radius = 1;
    PySlider other(o);
    QCOMPARE(other.slider->styleSheet(), expected);
}

void TestPySlider::handleImageFromWorkingDirectory() {
    PySlider s;
    // The sheet names the image by a relative path, which Qt resolves against the current working
    // directory.
    QVERIFY(s.slider->styleSheet().contains("border-image:url(image/fader_1.png);"));
    // The data tree beside the executable holds the image, found from there.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(vestrel::paths::applicationFolder()));
    const QImage handle("image/fader_1.png");
    // Restored before the check, so a failed QVERIFY, which returns at once, cannot leave later
    // tests in the wrong directory.
    QDir::setCurrent(before);
    QVERIFY(!handle.isNull());
}

void TestPySlider::shadow() {
    PySlider s;
    s.resize(100, 300);
    // The expected shadow has blur radius 1 and opaque cyan.
    test::checkShadow(s, 1.0, QColor(0, 255, 255, 255));
}

void TestPySlider::failingHookIsReported() {
    PySlider s;
    s.value_to_strip = [](double) { throw std::runtime_error("strip gone"); };
    s.selected = [] { throw std::runtime_error("no strip"); };
    // Neither a change through the slider's signal nor an event lets it out.
    s.slider->setValue(10);
    // The readout still updates after value_to_strip throws.
    QCOMPARE(s.lable->text(), QString("1.0"));
    // The size gives the label an area to receive the click.
    s.resize(40, 300);
    QTest::mouseClick(s.lable, Qt::LeftButton);
    test::wheel(&s, QPoint(0, 120));
    // The step from 10 to 11 shows the wheel is still handled after the earlier throws.
    QCOMPARE(s.slider->value(), 11);
}

// An owner that empties a hook gets the do-nothing default's behaviour: the
// rest of the press, drag and double click still happens and nothing is
// reported.
void TestPySlider::emptiedHookIsSkipped_data() {
    QTest::addColumn<QString>("hook");
    QTest::addColumn<bool>("handleMoves");
    QTest::addColumn<bool>("valuesLogged");
    QTest::addColumn<int>("selected");
    // A drag's press and the double click's two presses and end report selected.
    QTest::newRow("none") << "" << true << true << 4;
    // Emptying value_to_strip leaves the value changing while nothing is logged.
    QTest::newRow("value_to_strip") << "value_to_strip" << true << false << 4;
    // The log's own selected hook has been replaced, so it counts nothing.
    QTest::newRow("selected") << "selected" << true << true << 0;
    // Without the slider's own press handling the handle is not grabbed.
    QTest::newRow("slider_origin_mouse_press_event")
        << "slider_origin_mouse_press_event" << false << true << 4;
    // Without its own double-click handling the double click is no press.
    QTest::newRow("slider_origin_double_click_event")
        << "slider_origin_double_click_event" << true << true << 3;
}

void TestPySlider::emptiedHookIsSkipped() {
    QFETCH(QString, hook);
    QFETCH(bool, handleMoves);
    QFETCH(bool, valuesLogged);
    QFETCH(int, selected);
    ShownFader f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.s));
    f.setHook(hook, false);
    {
        // Captures standard error during the gesture; an emptied hook must print nothing.
        test::CaptureOutput err(STDERR_FILENO);
        f.dragThenResetClick();
        QCOMPARE(err.lines(), QStringList());
    }
    if (handleMoves)
        QVERIFY2(f.dragged > -300, qPrintable(QString::number(f.dragged)));
    else
        QCOMPARE(f.dragged, -300);
    // The Control double click resets in every row, even when the press handling is emptied.
    QCOMPARE(f.s.slider->value(), 0);
    QCOMPARE(f.s.lable->text(), QString("0.0"));
    QList<double> values;
    if (valuesLogged) {
        if (handleMoves)
            values << f.dragged / 10.0;
        values << 0.0;
    }
    QCOMPARE(f.log.values, values);
    QCOMPARE(f.log.selected, selected);
}

// A hook that throws where Qt called in gives one line naming it, and the
// rest of the event still happens.
void TestPySlider::failingHookNamesItself_data() {
    QTest::addColumn<QString>("hook");
    QTest::addColumn<bool>("handleMoves");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("selected");
    // The lines column counts how often the hook ran, one error line per call: value_to_strip runs
    // for the drag and for the reset.
    QTest::newRow("value_to_strip") << "value_to_strip" << true << 2 << 4;
    // All four calls of selected throw, and the log counts none because its hook was replaced.
    QTest::newRow("selected") << "selected" << true << 4 << 0;
    QTest::newRow("slider_origin_mouse_press_event")
        << "slider_origin_mouse_press_event" << false << 3 << 4;
    QTest::newRow("slider_origin_double_click_event")
        << "slider_origin_double_click_event" << true << 1 << 3;
}

void TestPySlider::failingHookNamesItself() {
    QFETCH(QString, hook);
    QFETCH(bool, handleMoves);
    QFETCH(int, lines);
    QFETCH(int, selected);
    ShownFader f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.s));
    f.setHook(hook, true);
    {
        test::CaptureOutput err(STDERR_FILENO);
        f.dragThenResetClick();
        // For the selected row this gives "PySlider.selected: selected failed".
        const QString line = QString("PySlider.%1: %1 failed").arg(hook);
        // Builds a list holding the same line as many times as the row's count.
        QCOMPARE(err.lines(), QStringList(QList<QString>(lines, line)));
    }
    QCOMPARE(f.dragged > -300, handleMoves);
    QCOMPARE(f.s.slider->value(), 0);
    QCOMPARE(f.s.lable->text(), QString("0.0"));
    QCOMPARE(f.log.selected, selected);
}

QTEST_MAIN(TestPySlider)
#include "test_py_slider.moc"
