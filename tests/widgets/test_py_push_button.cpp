/*
 * Tests PyPushButton by driving it through mouse and key events, direct calls and forced timer
 * time-outs, then checking its value, style sheet, glow and the order of its hook calls. A Fixture
 * builds one button with fixed colours and points its three hooks at a shared log. Each log line
 * records the value and which of the two known style sheets was current when that hook ran, so one
 * string comparison checks both the call order and when the look changes relative to each hook.
 * Tests that touch the preset flash or hook failures also capture stdout or stderr to check what
 * the button prints.
 */
#include "gui/widgets/py_push_button/py_push_button.h"

#include "gui/core/errors.h"

#include "support/capture_output.h"
#include "support/drive_time.h"
#include "support/input_events.h"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace vestrel;

namespace {

// The font size 12, radius 8 and pressed colour used below match the button's defaults checked in
// newButton, so a default button's sheet equals one of these two looks exactly.
const QString onFont = "#000000", offFont = "#ffffff", onBg = "#00ffff", offBg = "#444444",
              pressedBg = "#008888";

// lookName compares whole strings, so any change to the template or these arguments makes every
// look read as "other".
QString offLook() {
    return pushButtonStyle(offFont, 12, 8, offBg, pressedBg);
}
QString onLook() {
    return pushButtonStyle(onFont, 12, 8, onBg, pressedBg);
}

// A button like the panel's, whose hooks write what they see into one log.
struct Fixture {
    // Each hook captures this, so the fixture is used in place and never copied or moved while the
    // button can still call back.
    std::unique_ptr<PyPushButton> button;
    QStringList log;

    explicit Fixture(bool controlClick = false) {
        PyPushButton::Options o;
        o.text = "MUTE";
        o.font_color_enable = onFont;
        o.font_color_disable = offFont;
        o.bg_color_enable = onBg;
        o.bg_color_disable = offBg;
        o.isControl_Click = controlClick;
        button = std::make_unique<PyPushButton>(o);
        button->resize(80, 40);
        PyPushButton* b = button.get();
        // The log shows pressedHook sees the new value but still the old look on a press, so the
        // look is applied after this hook returns.
        b->pressedHook = [this, b](bool status) {
            log << QString("pressed(%1) value=%2 look=%3")
                       .arg(status ? "true" : "false")
                       .arg(b->value)
                       .arg(lookName(b->styleSheet()));
        };
        b->selected = [this, b](const QString& text) {
            log << QString("selected(%1) look=%2").arg(text, lookName(b->styleSheet()));
        };
        // Only called while the pointer is over the button (touched), after selected.
        b->send_mute_2_driver = [this](int v) { log << QString("driver(%1)").arg(v); };
    }

    // "other" covers any sheet that is neither look, such as the red preset flash.
    static QString lookName(const QString& sheet) {
        if (sheet == onLook())
            return "on";
        if (sheet == offLook())
            return "off";
        return "other";
    }

    // Entering the widget sets touched; leaving clears it.
    void enter() { test::enter(button.get(), {5, 5}); }
    void leave() { test::leave(button.get()); }
    void mouse(QEvent::Type type, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // (10, 10) lies inside the 80 by 40 button resized in the constructor.
        test::mouse(button.get(), type, b, {10, 10}, modifiers);
    }
    void click(Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        mouse(QEvent::MouseButtonPress, b, modifiers);
        mouse(QEvent::MouseButtonRelease, b, modifiers);
    }
    // A look counts only when sheet and glow agree: on needs the glow enabled, off needs it
    // disabled.
    bool lookIsOn() const {
        return button->styleSheet() == onLook() && button->shadow->isEnabled();
    }
    bool lookIsOff() const {
        return button->styleSheet() == offLook() && !button->shadow->isEnabled();
    }
};

} // namespace

class TestPyPushButton : public QObject {
    Q_OBJECT
private slots:
    void styleTemplate();
    void newButton();
    void addShadowKeepsTheGlow_data();
    void addShadowKeepsTheGlow();
    void anyMouseButtonToggles_data();
    void anyMouseButtonToggles();
    void doubleClickTogglesTwice();
    void toggleHookOrder_data();
    void toggleHookOrder();
    void setValue_data();
    void setValue();
    void setValueLookWinsOverTheHook();
    void driverMuteControl();
    void setText();
    void keyboardActivation();
    void paintedLooks();
    void presetPath();
    void presetPressesRestartTheTimer();
    void controlPressWithoutPresetMode_data();
    void controlPressWithoutPresetMode();
    void hookErrorsStopAtTheEventHandler();
    void refusedChangeIsUndone_data();
    void refusedChangeIsUndone();
    void emptiedHookIsSkipped_data();
    void emptiedHookIsSkipped();
    void anotherEffectReplacesTheGlow();
};

// The first argument becomes the text colour, the second the font size, the third the border
// radius, the fourth both border and background colour, and the fifth the :pressed background.
void TestPyPushButton::styleTemplate() {
    QCOMPARE(pushButtonStyle("#abc", 14, 5, "#123456", "#008888"),
             QString("\n"
                     "QPushButton {\n"
                     "\tborder: 1px solid  #123456;\n"
                     "    border-radius: 5;\n"
                     "    color: #abc;\n"
                     "    font-size: 14px;\n"
                     "    font-weight: bold;\t\n"
                     "\tbackground-color: #123456;\n"
                     "}\n"
                     "\n"
                     "QPushButton:pressed {\t\n"
                     "\tbackground-color: #008888;\n"
                     "    border-bottom: 1px solid #FFFFFF;\n"
                     "}\n"));
}

void TestPyPushButton::newButton() {
    Fixture f;
    PyPushButton& b = *f.button;
    QCOMPARE(b.value, 0);
    QVERIFY(f.lookIsOff());
    QVERIFY(!b.touched);
    QVERIFY(f.log.isEmpty());
    QCOMPARE(b.text(), QString("MUTE"));
    QCOMPARE(b.text_, QString("MUTE"));
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    // The drop shadow is the installed graphics effect, cyan with no offset so it reads as a glow.
    QCOMPARE(b.graphicsEffect(), b.shadow);
    QCOMPARE(b.shadow->color(), QColor("#00FFFF"));
    QCOMPARE(b.shadow->offset(), QPointF(0, 0));
    // The glow is sized from the toolkit's initial width (640 for a widget
    // without a parent), not from the size the owner gives later.
    QCOMPARE(b.shadow->blurRadius(), 6.4);
    QCOMPARE(b.bg_color_pressed, QString("#008888"));
    QCOMPARE(b.font_size, 12);
    QCOMPARE(b.radius, 8);
    QVERIFY(!b.isControl_Click);

    // A parent is given only to check it is passed through; the child is destroyed before the
    // parent because it was declared after it.
    QWidget parent;
    PyPushButton child(PyPushButton::Options(), &parent);
    QCOMPARE(child.parentWidget(), &parent);
    // Made under a parent it starts narrower; the glow is the same.
    QCOMPARE(child.shadow->blurRadius(), 6.4);
    child.setParent(nullptr);
}

void TestPyPushButton::addShadowKeepsTheGlow_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

// Asked again, the glow is resized and recoloured in place: the same effect,
// still showing or hiding with the state.
void TestPyPushButton::addShadowKeepsTheGlow() {
    // Each row runs once with the button off and once turned on by a click, so the enabled state
    // must survive the rebuild.
    QFETCH(bool, on);
    Fixture f;
    if (on)
        f.click();
    const QPointer<QGraphicsDropShadowEffect> glow = f.button->shadow;
    f.button->shadow_color = "#ff0000";
    f.button->resize(200, 40);

    f.button->add_shadow(false);
    // With false the radius is not recomputed, even though the width is now 200.
    QCOMPARE(f.button->shadow->blurRadius(), 6.4);

    // Same effect object afterwards: the glow is updated, not recreated; 200 px wide times 0.05
    // gives the radius 10.0.
    f.button->add_shadow(true, 0.05);
    QCOMPARE(f.button->shadow.data(), glow.data());
    QCOMPARE(f.button->graphicsEffect(), f.button->shadow);
    QCOMPARE(f.button->shadow->blurRadius(), 10.0);
    QCOMPARE(f.button->shadow->color(), QColor("#ff0000"));
    QCOMPARE(f.button->shadow->offset(), QPointF(0, 0));
    QCOMPARE(f.button->shadow->isEnabled(), on);
}

void TestPyPushButton::anyMouseButtonToggles_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

// The toggle happens on the press itself, with no button held down, and for any mouse button.
void TestPyPushButton::anyMouseButtonToggles() {
    QFETCH(int, button);
    Fixture f;
    QSignalSpy clicked(f.button.get(), &QAbstractButton::clicked);
    f.mouse(QEvent::MouseButtonPress, Qt::MouseButton(button));
    QCOMPARE(f.button->value, 1); // at the press
    QVERIFY(f.lookIsOn());
    // isDown stays false because the base class never handles the press, so the :pressed rule does
    // not show.
    QVERIFY(!f.button->isDown());
    f.mouse(QEvent::MouseButtonRelease, Qt::MouseButton(button));
    QCOMPARE(f.button->value, 1);
    f.click(Qt::MouseButton(button));
    QCOMPARE(f.button->value, 0);
    QVERIFY(f.lookIsOff());
    QCOMPARE(clicked.count(), 0); // the base class never sees the press
    // Each press logs pressedHook before the look changes and selected after it, with the current
    // text.
    QCOMPARE(f.log, QStringList({"pressed(true) value=1 look=off", "selected(MUTE) look=on",
                                 "pressed(false) value=0 look=on", "selected(MUTE) look=off"}));
}

// Qt sends press, release, double-click, release; the double-click is handled as a second press,
// so the value goes 0, 1, 0.
void TestPyPushButton::doubleClickTogglesTwice() {
    Fixture f;
    f.mouse(QEvent::MouseButtonPress);
    f.mouse(QEvent::MouseButtonRelease);
    f.mouse(QEvent::MouseButtonDblClick);
    f.mouse(QEvent::MouseButtonRelease);
    QCOMPARE(f.button->value, 0);
    QCOMPARE(f.log.filter("pressed").size(), 2);
}

void TestPyPushButton::toggleHookOrder_data() {
    QTest::addColumn<bool>("touched");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("pointer over the button")
        << true
        << QStringList{"pressed(true) value=1 look=off", "selected(MUTE) look=on",  "driver(1)",
                       "pressed(false) value=0 look=on", "selected(MUTE) look=off", "driver(0)"};
    QTest::newRow("pointer elsewhere")
        << false
        << QStringList{"pressed(true) value=1 look=off", "selected(MUTE) look=on",
                       "pressed(false) value=0 look=on", "selected(MUTE) look=off"};
}

// on_clicked is the toggle path a press uses: it flips the value, calls pressedHook, restyles,
// calls selected, then the driver hook only if touched.
void TestPyPushButton::toggleHookOrder() {
    QFETCH(bool, touched);
    QFETCH(QStringList, expected);
    Fixture f;
    if (touched)
        f.enter();
    QCOMPARE(f.button->touched, touched);
    f.button->on_clicked(false);
    f.button->on_clicked(true); // the argument is not looked at
    QCOMPARE(f.log, expected);
    f.leave();
    QVERIFY(!f.button->touched);
}

// set_value stores its input as given, so 2 and -1 are kept, and any non-zero value shows as on.
void TestPyPushButton::setValue_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("touched");
    QTest::addColumn<QStringList>("expected");
    // Unlike a press, set_value restyles before pressedHook, so the hook already sees the new
    // look; selected is never called.
    QTest::newRow("on from off") << 0 << 1 << false << QStringList{"pressed(true) value=1 look=on"};
    QTest::newRow("2 is kept and on")
        << 0 << 2 << false << QStringList{"pressed(true) value=2 look=on"};
    QTest::newRow("-1 is on") << 0 << -1 << false << QStringList{"pressed(true) value=-1 look=on"};
    QTest::newRow("on again") << 1 << 1 << false << QStringList{"pressed(true) value=1 look=on"};
    QTest::newRow("off again") << 0 << 0 << false << QStringList{"pressed(false) value=0 look=off"};
    QTest::newRow("off while touched")
        << 1 << 0 << true << QStringList{"pressed(false) value=0 look=off", "driver(0)"};
    QTest::newRow("2 while touched")
        << 0 << 2 << true << QStringList{"pressed(true) value=2 look=on", "driver(2)"};
}

void TestPyPushButton::setValue() {
    QFETCH(int, before);
    QFETCH(int, input);
    QFETCH(bool, touched);
    QFETCH(QStringList, expected);
    Fixture f;
    // Turning on first through on_clicked, then clearing the log, leaves only set_value's own
    // calls to compare.
    if (before)
        f.button->on_clicked(false);
    f.log.clear();
    if (touched)
        f.enter();
    f.button->set_value(input);
    QCOMPARE(f.button->value, input);
    QCOMPARE(f.log, expected); // never `selected`
    QVERIFY(input ? f.lookIsOn() : f.lookIsOff());

    // The next press turns any non-zero value off.
    f.log.clear();
    f.click();
    // A press treats any non-zero value as on and turns it to 0; from 0 it goes to 1.
    QCOMPARE(f.button->value, input ? 0 : 1);
    QCOMPARE(f.log.first(), input ? QString("pressed(false) value=0 look=on")
                                  : QString("pressed(true) value=1 look=off"));
}

void TestPyPushButton::setValueLookWinsOverTheHook() {
    Fixture f;
    // The look is applied again after pressedHook returns, so a hook that restyles the button does
    // not keep its sheet.
    f.button->pressedHook = [&](bool) { f.button->setStyleSheet("QPushButton { color: red; }"); };
    f.button->set_value(1);
    QVERIFY(f.lookIsOn());
}

// While the pointer is over the button a driver report is ignored entirely, so it cannot override
// what the user is touching.
void TestPyPushButton::driverMuteControl() {
    Fixture f;
    f.enter();
    f.button->driver_mute_control(1);
    QCOMPARE(f.button->value, 0);
    QVERIFY(f.log.isEmpty());
    QVERIFY(f.lookIsOff());
    f.leave();
    // Away from the pointer it acts like set_value: value 1, pressedHook with the new look, no
    // selected, and no driver echo.
    f.button->driver_mute_control(1);
    QCOMPARE(f.button->value, 1);
    QCOMPARE(f.log, QStringList{"pressed(true) value=1 look=on"});
    QVERIFY(f.lookIsOn());
}

// set_text changes the shown text and text_ together without touching value, look or hooks;
// selected reports the new text afterwards.
void TestPyPushButton::setText() {
    Fixture f;
    f.button->set_value(1);
    f.log.clear();
    f.button->set_text("INT");
    QCOMPARE(f.button->text(), QString("INT"));
    QCOMPARE(f.button->text_, QString("INT"));
    QCOMPARE(f.button->value, 1);
    QVERIFY(f.lookIsOn());
    QVERIFY(f.log.isEmpty());
    f.click();
    QCOMPARE(f.log.last(), QString("selected(INT) look=off"));
}

// Space goes through the base class: it holds the button down until release, and the toggle runs
// only on release.
void TestPyPushButton::keyboardActivation() {
    Fixture f;
    QTest::keyPress(f.button.get(), Qt::Key_Space);
    QVERIFY(f.button->isDown()); // the :pressed rule shows while held
    QCOMPARE(f.button->value, 0);
    QVERIFY(f.log.isEmpty());
    QTest::keyRelease(f.button.get(), Qt::Key_Space);
    QVERIFY(!f.button->isDown());
    QCOMPARE(f.button->value, 1);
    QCOMPARE(f.log, QStringList({"pressed(true) value=1 look=off", "selected(MUTE) look=on"}));
}

void TestPyPushButton::paintedLooks() {
    Fixture f;
    // (10, 20) sits inside the 1 px border and away from the radius-8 corners, so the grabbed
    // pixel is the background colour.
    QCOMPARE(f.button->grab().toImage().pixelColor(10, 20), QColor(offBg));
    f.click();
    QCOMPARE(f.button->grab().toImage().pixelColor(10, 20), QColor(onBg));
}

void TestPyPushButton::presetPath() {
    // Runs with the button off and on, since the flash must end on in both cases.
    for (const int before : {0, 1}) {
        Fixture f(true);
        f.button->set_value(before);
        f.log.clear();
        vestrel::test::CaptureOutput out(STDOUT_FILENO);
        // In preset mode a Control press prints Save Preset and keeps the value; the look becomes
        // the red flash while the glow stays as it was.
        f.click(Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(out.text(), QString("Save Preset\n"));
        QCOMPARE(f.button->value, before);
        QVERIFY(f.log.isEmpty());
        QCOMPARE(f.button->styleSheet(), pushButtonStyle(onFont, 12, 8, "#FF0000", "#FF0000"));
        QCOMPARE(f.button->shadow->isEnabled(), before != 0);
        // The red flash lasts 300 ms; its end is driven here, not waited for.
        QVERIFY(f.button->timer && f.button->timer->isActive());
        // The timer is a child of the button, so it goes with the button.
        QCOMPARE(f.button->timer->parent(), f.button.get());
        QCOMPARE(f.button->timer->interval(), 300);
        QVERIFY(f.log.isEmpty());
        vestrel::test::fireTimeout(*f.button->timer);
        QCOMPARE(f.log.size(), 2);
        // The end of the flash turns the button on whatever it was before; pressedHook still sees
        // the flash look, which is then replaced by the on look.
        QCOMPARE(f.button->value, 1);
        QVERIFY(f.lookIsOn());
        QCOMPARE(f.log,
                 QStringList({"pressed(true) value=1 look=other", "selected(MUTE) look=on"}));
        QVERIFY(!f.button->timer->isActive()); // stopped at its first time-out
    }
}

void TestPyPushButton::presetPressesRestartTheTimer() {
    Fixture f(true);
    vestrel::test::CaptureOutput out(STDOUT_FILENO);
    // The first Control press creates the timer; the QPointer shows whether a second press deleted
    // it or reused it.
    f.click(Qt::LeftButton, Qt::ControlModifier);
    const QPointer<QTimer> first = f.button->timer;
    QVERIFY(first && first->isActive());
    f.click(Qt::LeftButton, Qt::ControlModifier);
    // The second press starts the flash anew: no other timer is left to fire.
    QVERIFY(first.isNull() || first == f.button->timer);
    QVERIFY(f.button->timer->isActive());
    QCOMPARE(f.button->timer->interval(), 300);
    // An ordinary press during the flash toggles at once.
    f.click();
    // The ordinary press turns 0 into 1 at once, and the later time-out sets 1 again rather than
    // toggling.
    QCOMPARE(f.button->value, 1);
    vestrel::test::fireTimeout(*f.button->timer);
    QVERIFY(!f.button->timer->isActive());
    QCOMPARE(out.text(), QString("Save Preset\nSave Preset\n"));
    // One time-out only: a second would have toggled the button off again.
    QCOMPARE(f.log.filter("pressed").size(), 2);
    QCOMPARE(f.button->value, 1);
    QVERIFY(f.lookIsOn());
}

void TestPyPushButton::controlPressWithoutPresetMode_data() {
    QTest::addColumn<bool>("presetMode");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Control, preset mode off") << false << int(Qt::ControlModifier);
    QTest::newRow("Control + Shift, preset mode on")
        << true << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Shift, preset mode on") << true << int(Qt::ShiftModifier);
}

// Control alone toggles normally when preset mode is off, and in preset mode Control with Shift
// also toggles, so the flash needs exactly Control; in these cases no timer is made.
void TestPyPushButton::controlPressWithoutPresetMode() {
    QFETCH(bool, presetMode);
    QFETCH(int, modifiers);
    Fixture f(presetMode);
    vestrel::test::CaptureOutput out(STDOUT_FILENO);
    f.click(Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.button->value, 1);
    QVERIFY(f.lookIsOn());
    QVERIFY(out.text().isEmpty());
    QVERIFY(!f.button->timer);
}

void TestPyPushButton::hookErrorsStopAtTheEventHandler() {
    Fixture f;
    // A hook that throws refuses the change.
    f.button->pressedHook = [](bool) { throw std::runtime_error("transfer timed out"); };
    {
        vestrel::test::CaptureOutput err(STDERR_FILENO);
        f.click();
        QTest::keyClick(f.button.get(), Qt::Key_Space);
        const QStringList lines = err.lines();
        // The event handler catches each exception and writes one stderr line per event, so two
        // events give two lines and nothing escapes to the event loop.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("transfer timed out"), qPrintable(lines[0]));
    }
    // Both changes were refused: the button is as it was.
    QCOMPARE(f.button->value, 0);
    QVERIFY(f.lookIsOff());
    // set_value does not catch: the exception reaches the caller, and the value and look are still
    // rolled back.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.button->set_value(1));
    QCOMPARE(f.button->value, 0);
    QVERIFY(f.lookIsOff());
}

// A change that pressedHook refuses (the device did not take it) leaves the
// button as it was before the event: value, look, glow and pixels. At the
// flash's end the look before was the flash, so the value's own look returns.
// A ChangeKept failure came after the change took effect: it stays and shows.
void TestPyPushButton::refusedChangeIsUndone_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("kept");
    QTest::newRow("press, off") << "press" << 0 << false;
    QTest::newRow("press, on") << "press" << 1 << false;
    QTest::newRow("Space key") << "key" << 0 << false;
    QTest::newRow("Ctrl + press") << "Ctrl + press" << 1 << false;
    QTest::newRow("set_value 1") << "set_value" << 0 << false;
    QTest::newRow("set_value 0, from 2") << "set_value" << 2 << false;
    QTest::newRow("press during the flash") << "press during the flash" << 0 << false;
    QTest::newRow("end of the flash, off") << "end of the flash" << 0 << false;
    QTest::newRow("end of the flash, on") << "end of the flash" << 1 << false;
    QTest::newRow("press, change kept") << "press" << 0 << true;
    QTest::newRow("set_value 1, change kept") << "set_value" << 0 << true;
}

void TestPyPushButton::refusedChangeIsUndone() {
    QFETCH(QString, way);
    QFETCH(int, before);
    QFETCH(bool, kept);
    // Flash rows need preset mode and start the flash before the snapshot, so the saved sheet is
    // the red one.
    const bool flash = way.contains("flash");
    Fixture f(flash);
    f.button->set_value(before);
    vestrel::test::CaptureOutput out(STDOUT_FILENO);
    if (flash)
        f.click(Qt::LeftButton, Qt::ControlModifier);
    // Sheet, glow and pixels are captured after set_value and any flash, just before the failing
    // event.
    const QString sheet = f.button->styleSheet();
    const bool glow = f.button->shadow->isEnabled();
    const QImage image = f.button->grab().toImage();
    // ChangeKept marks a failure after the change took effect; any other runtime_error is a
    // refusal.
    f.button->pressedHook = [kept](bool) {
        if (kept)
            throw ChangeKept("taken, not stored");
        throw std::runtime_error("refused");
    };
    {
        vestrel::test::CaptureOutput err(STDERR_FILENO);
        if (way == "set_value")
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.button->set_value(before ? 0 : 1));
        else if (way == "key")
            QTest::keyClick(f.button.get(), Qt::Key_Space);
        else if (way == "end of the flash")
            vestrel::test::fireTimeout(*f.button->timer);
        else
            f.click(Qt::LeftButton, way == "Ctrl + press" ? Qt::ControlModifier : Qt::NoModifier);
        // Event paths report the failure on stderr once; set_value reports nothing there because
        // it throws instead.
        QCOMPARE(err.lines().size(), way == "set_value" ? 0 : 1);
    }
    if (kept) {
        QCOMPARE(f.button->value, 1);
        QVERIFY(f.lookIsOn());
        return;
    }
    QCOMPARE(f.button->value, before);
    if (way == "end of the flash") {
        // At the flash's end the restored look is the value's own, not the red sheet captured
        // before.
        QVERIFY(before ? f.lookIsOn() : f.lookIsOff());
    } else {
        QCOMPARE(f.button->styleSheet(), sheet);
        QCOMPARE(f.button->shadow->isEnabled(), glow);
        QCOMPARE(f.button->grab().toImage(), image);
    }
    // The next press starts from the value kept.
    f.button->pressedHook = nullptr;
    f.click();
    QCOMPARE(f.button->value, before ? 0 : 1);
    QVERIFY(before ? f.lookIsOff() : f.lookIsOn());
}

// An owner that empties a hook gets the do-nothing default's behaviour: the
// press still changes the look, reaches the other hooks and reports nothing.
void TestPyPushButton::emptiedHookIsSkipped_data() {
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("pressedHook") << "pressedHook"
                                 << QStringList{"selected(MUTE) look=on", "driver(1)"};
    QTest::newRow("selected") << "selected"
                              << QStringList{"pressed(true) value=1 look=off", "driver(1)"};
    QTest::newRow("send_mute_2_driver")
        << "send_mute_2_driver"
        << QStringList{"pressed(true) value=1 look=off", "selected(MUTE) look=on"};
}

void TestPyPushButton::emptiedHookIsSkipped() {
    QFETCH(QString, hook);
    QFETCH(QStringList, log);
    Fixture f;
    // Assigning nullptr empties the std::function; the button skips it rather than calling it.
    if (hook == "pressedHook")
        f.button->pressedHook = nullptr;
    else if (hook == "selected")
        f.button->selected = nullptr;
    else
        f.button->send_mute_2_driver = nullptr;
    // Entering sets touched so the driver hook is part of the expected log.
    f.enter();
    {
        vestrel::test::CaptureOutput err(STDERR_FILENO);
        f.click();
        // A skipped hook is not an error: nothing reaches stderr.
        QCOMPARE(err.lines(), QStringList());
    }
    QCOMPARE(f.log, log);
    QCOMPARE(f.button->value, 1);
    QVERIFY(f.lookIsOn());
}

// A caller's own graphics effect deletes the glow; the button goes on without it
// and gets a fresh one, matching its state, when asked for the glow again.
void TestPyPushButton::anotherEffectReplacesTheGlow() {
    Fixture f;
    auto* opacity = new QGraphicsOpacityEffect;
    // setGraphicsEffect deletes the widget's previous effect, so shadow becomes null.
    f.button->setGraphicsEffect(opacity);
    QVERIFY(!f.button->shadow);

    // Presses and set_value still change the value and sheet with no glow present, and leave the
    // caller's effect installed.
    f.click();
    QCOMPARE(f.button->value, 1);
    QCOMPARE(f.button->styleSheet(), onLook());
    f.button->set_value(0);
    QCOMPARE(f.button->styleSheet(), offLook());
    f.button->set_value(1);
    QCOMPARE(f.button->graphicsEffect(), opacity);

    // add_shadow makes a fresh effect when none exists; 80 px wide times 0.1 gives 8.0, and it
    // starts enabled because the value is 1.
    f.button->add_shadow(true, 0.1);
    QVERIFY(f.button->shadow);
    QVERIFY(f.button->graphicsEffect() == f.button->shadow);
    QCOMPARE(f.button->shadow->blurRadius(), 8.0);
    QVERIFY(f.lookIsOn());
    f.click();
    QVERIFY(f.lookIsOff());
}

QTEST_MAIN(TestPyPushButton)
#include "test_py_push_button.moc"
