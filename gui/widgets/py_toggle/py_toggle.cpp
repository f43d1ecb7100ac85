/*
 * Paints a check box as a sliding switch. Each state change starts a property animation of the
 * knob's x position, and the property's setter stores the value and schedules a repaint of the
 * track and knob.
 */
#include "gui/widgets/py_toggle/py_toggle.h"

#include <QColor>
#include <QPainter>

namespace vestrel {

namespace {
constexpr int trackHeight = 28;
constexpr double knobDiameter = 22;
constexpr double knobTop = 3;
constexpr int animationMs = 500;
} // namespace

double toggleEndPosition(int state, int width) {
    // With width 50, the checked knob rests at 24, leaving 4 px to the right of the 22-px knob,
    // the same as on the left. Any non-zero state, partial included, counts as on.
    return state != 0 ? width - 26 : 4;
}

PyToggle::PyToggle(const Options& o, QWidget* parent) : QCheckBox(parent) {
    setFixedSize(o.width, trackHeight);
    setCursor(Qt::PointingHandCursor);
    _bg_color = o.bg_color;
    _circle_color = o.circle_color;
    _active_color = o.active_color;
    _position = 3;
    animation = new QPropertyAnimation(this, "position", this);
    animation->setEasingCurve(o.animation_curve);
    animation->setDuration(animationMs);
    connect(this, &QCheckBox::stateChanged, this, &PyToggle::setup_animation);
}

void PyToggle::setPosition(double pos) {
    _position = pos;
    update();
}

void PyToggle::setup_animation(int value) {
    // No start value: each run starts where the knob stands, so it never jumps.
    animation->stop();
    animation->setEndValue(toggleEndPosition(value, width()));
    animation->start();
}

bool PyToggle::hitButton(const QPoint& pos) const {
    // Clicks anywhere in the contents rectangle count, not only on an indicator.
    return contentsRect().contains(pos);
}

void PyToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The track colour switches at once; only the knob slides.
    p.setBrush(QColor(isChecked() ? _active_color : _bg_color));
    p.drawRoundedRect(QRectF(0, 0, width(), trackHeight), 14, 14);
    p.setBrush(QColor(_circle_color));
    p.drawEllipse(QRectF(_position, knobTop, knobDiameter, knobDiameter));
    p.end();
}

} // namespace vestrel
