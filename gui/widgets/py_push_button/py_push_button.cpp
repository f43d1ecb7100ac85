/*
 * Implements a latching on/off button whose look is a style sheet rebuilt from a template, with
 * either the enable or the disable colours, and whose glow is turned on and off with the state.
 * Each change stores `value`, then calls `pressedHook`. If that hook refuses the change,
 * `showAgain` puts back the value, sheet and glow captured by `shown()` beforehand. Otherwise the
 * new look shows and `selected` and, while the pointer is over the button, `send_mute_2_driver`
 * are called. A Ctrl press flashes a preset colour and ends in `closeSavePreset` after a timer.
 */
#include "gui/widgets/py_push_button/py_push_button.h"

#include "gui/core/errors.h"
#include "gui/core/event_guard.h"
#include "gui/core/hooks.h"
#include "gui/core/output.h"
#include "gui/core/style_template.h"
#include "gui/widgets/common/new_widget_width.h"
#include "gui/widgets/drop_shadow.h"

#include <QColor>
#include <QMouseEvent>

namespace vestrel {

namespace py_push_button {
// Single-brace names are filled by fillStyleTemplate; doubled braces stand for literal braces in
// the sheet.
const char style[] = "\n"
                     "QPushButton {{\n"
                     "\tborder: 1px solid  {_bg_color};\n"
                     "    border-radius: {_radius};\n"
                     "    color: {_font_color};\n"
                     "    font-size: {_font_size}px;\n"
                     "    font-weight: bold;\t\n"
                     "\tbackground-color: {_bg_color};\n"
                     "}}\n"
                     "\n"
                     "QPushButton:pressed {{\t\n"
                     "\tbackground-color: {_bg_color_pressed};\n"
                     "    border-bottom: 1px solid #FFFFFF;\n"
                     "}}\n";
} // namespace py_push_button

namespace {
// The colour of the Ctrl-press flash, used for both the normal and the pressed background.
const QString presetColor = QStringLiteral("#FF0000");
constexpr int presetFlashMs = 300;
} // namespace

// _bg_color fills both the border and the background, so the border matches the fill.
QString pushButtonStyle(const QString& fontColor, int fontSize, int radius, const QString& bgColor,
                        const QString& bgColorPressed) {
    return fillStyleTemplate(QString::fromUtf8(py_push_button::style),
                             {{"_font_color", fontColor},
                              {"_font_size", fontSize},
                              {"_radius", radius},
                              {"_bg_color", bgColor},
                              {"_bg_color_pressed", bgColorPressed}});
}

PyPushButton::PyPushButton(const Options& o, QWidget* parent) : QPushButton(parent) {
    text_ = o.text;
    setText(text_);
    setCursor(Qt::PointingHandCursor);
    // Starts with the off look, matching the initial value of 0.
    setStyleSheet(pushButtonStyle(o.font_color_disable, o.font_size, o.radius, o.bg_color_disable,
                                  o.bg_color_pressed));
    font_color_enable = o.font_color_enable;
    font_color_disable = o.font_color_disable;
    font_size = o.font_size;
    radius = o.radius;
    bg_color_enable = o.bg_color_enable;
    bg_color_disable = o.bg_color_disable;
    bg_color_hover = o.bg_color_hover;
    bg_color_pressed = o.bg_color_pressed;
    shadow_color = o.shadow_color;
    isControl_Click = o.isControl_Click;
    // Keyboard activation reaches the toggle through the base class's signal.
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) {
        guardEvent("PyPushButton.on_clicked", [&] { on_clicked(checked); });
    });
    value = 0;
    // Must follow the assignments of shadow_color and value, which installShadow reads; with value
    // 0 the new glow starts disabled.
    installShadow(newWidgetWidth * 0.01); // the glow, off like the button
    touched = false;
}

PyPushButton::~PyPushButton() = default;

// Only the font and background colours differ between the two looks; the pressed colour is shared.
QString PyPushButton::look(bool on) const {
    return on ? pushButtonStyle(font_color_enable, font_size, radius, bg_color_enable,
                                bg_color_pressed)
              : pushButtonStyle(font_color_disable, font_size, radius, bg_color_disable,
                                bg_color_pressed);
}

// Returns the sheet so that set_value can apply it again after the hooks have run.
QString PyPushButton::showLook(bool on) {
    const QString sheet = look(on);
    if (shadow)
        shadow->setEnabled(on);
    setStyleSheet(sheet);
    return sheet;
}

// The blur radius is the current width times radius_; with the default 0.1, a 200-pixel button
// gets 20.
void PyPushButton::add_shadow(bool enable, double radius_) {
    if (enable)
        installShadow(width() * radius_);
}

// `made` must be read before the assignment replaces `shadow`; an existing glow keeps its enabled
// state.
void PyPushButton::installShadow(double blurRadius) {
    // A glow made now (none yet, or another effect deleted it) follows the state.
    const bool made = !shadow;
    shadow = installDropShadow(this, blurRadius, QColor(shadow_color), shadow);
    if (made)
        shadow->setEnabled(value != 0);
}

PyPushButton::Shown PyPushButton::shown() const {
    // The glow counts as off when no effect exists.
    return {value, styleSheet(), shadow && shadow->isEnabled()};
}

void PyPushButton::showAgain(const Shown& before) {
    value = before.value;
    // Skips setStyleSheet when the sheet is unchanged.
    if (styleSheet() != before.sheet)
        setStyleSheet(before.sheet);
    if (shadow)
        shadow->setEnabled(before.glow);
}

void PyPushButton::callPressedHook(bool on, const Shown& before) {
    undoIfRefused([&] { callHook(pressedHook, on); }, [&] { showAgain(before); });
}

void PyPushButton::on_clicked(bool) {
    toggle(shown());
}

// The toggle is decided by `value == 0`, so a value of 2 turns off.
void PyPushButton::toggle(const Shown& before) {
    // The owner's hook runs while the old look still shows.
    const bool on = value == 0;
    value = on ? 1 : 0;
    try {
        // If ChangeKept escapes, the new look is applied and the exception is passed on. selected
        // and send_mute_2_driver are then not called.
        callPressedHook(on, before);
    } catch (const ChangeKept&) {
        showLook(on); // the change took effect, so it shows
        throw;
    }
    showLook(on);
    callHook(selected, text_);
    if (touched)
        callHook(send_mute_2_driver, value);
}

void PyPushButton::set_value(int v) {
    const Shown before = shown();
    // The state before the change is captured first, so that a refusal can return to it.
    value = v; // kept as given: 2 stays 2 and counts as on
    const bool on = v != 0;
    const QString sheet = showLook(on);
    callPressedHook(on, before);
    if (touched)
        callHook(send_mute_2_driver, v);
    // A hook may have restyled the button; the state's look wins.
    setStyleSheet(sheet);
}

void PyPushButton::driver_mute_control(int v) {
    // Applies only while the pointer is outside the button. set_value then skips
    // send_mute_2_driver, because touched is false.
    if (!touched)
        set_value(v);
}

void PyPushButton::set_text(const QString& text) {
    text_ = text;
    setText(text_);
}

void PyPushButton::savePreset() {
    printLine(QStringLiteral("Save Preset"));
}

// Stopping the timer makes the flash end once, although the QTimer was started as repeating.
void PyPushButton::closeSavePreset() {
    if (timer)
        timer->stop();
    // The flash is no look of the button's own: a refused change shows the
    // look of the value it returns to.
    const bool wasOn = value != 0;
    const Shown before{value, look(wasOn), wasOn};
    // Setting value to 0 makes toggle turn the button on, whatever state it was in before the
    // flash.
    value = 0;
    toggle(before);
}

void PyPushButton::mousePressEvent(QMouseEvent* event) {
    // The base class never sees the press: any mouse button toggles at once.
    if (isControl_Click && event->modifiers() == Qt::ControlModifier) {
        setStyleSheet(
            pushButtonStyle(font_color_enable, font_size, radius, presetColor, presetColor));
        savePreset();
        // Deleting a null QPointer does nothing, so the first press needs no check.
        delete timer; // with its pending time-out
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            guardEvent("PyPushButton.closeSavePreset", [this] { closeSavePreset(); });
        });
        timer->start(presetFlashMs);
        return;
    }
    guardEvent("PyPushButton.mousePressEvent", [this] { on_clicked(false); });
}

void PyPushButton::enterEvent(QEnterEvent*) {
    // touched marks the pointer as over the button; toggle and set_value only report to the driver
    // while it is set.
    touched = true;
}

void PyPushButton::leaveEvent(QEvent*) {
    touched = false;
}

} // namespace vestrel
