/*
 * Computes the knob's drawing geometry and text as free functions and maps pointer input onto
 * one-step value changes. Every input path works out a next value and reaches set_value through
 * setValueFromEvent. set_value clamps the value, stores it, reports it with a way back, repaints,
 * and passes it on while the pointer is on the knob. driver_set_value is the way in for outside
 * updates.
 */
#include "gui/widgets/py_knob/py_knob.h"

#include "gui/widgets/common/truncated_int.h"
#include "gui/widgets/drop_shadow.h"

#include "gui/core/event_guard.h"
#include "gui/core/hooks.h"

#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <QScopeGuard>
#include <QWheelEvent>

namespace vestrel {

// Example: 100 by 100, progress width 7, knob size 0.8, value -37 in the range -80 to 6. Then w =
// 93, m = 3.5 and sweep = 43 * 270 / 86 = 135, giving arcBox (3, 3, 93, 93). The face has diameter
// 74.4 at 12.8, giving (12, 12, 74, 74), and the rim at 14.288 gives (14, 14, 74, 74). valueSpan
// is -2160.
KnobGeometry knobGeometry(int width, int height, int progressWidth, double knobSize, int value,
                          int minValue, int maxValue) {
    // The pen straddles the arc path, so the box is inset by half the pen width on each side to
    // keep the stroke inside the widget.
    const double w = double(width) - progressWidth;
    const double h = double(height) - progressWidth;
    const double m = progressWidth / 2.0;
    const double range = double(maxValue) - double(minValue);
    // An empty range has no position to show: the value arc stays empty.
    const double sweep = range == 0.0 ? 0.0 : (double(value) - minValue) * 270.0 / range;
    const double d = w * knobSize;
    const double o = m + w * (1.0 - knobSize) / 2.0;
    const double rim = o + d * 0.02;

    KnobGeometry g;
    g.arcBox = QRect(truncatedInt(m), truncatedInt(m), truncatedInt(w), truncatedInt(h));
    g.rimDisc = QRect(truncatedInt(rim), truncatedInt(rim), truncatedInt(d), truncatedInt(d));
    g.faceDisc = QRect(truncatedInt(o), truncatedInt(o), truncatedInt(d), truncatedInt(d));
    // Qt counts angles counter-clockwise in sixteenths of a degree, so the negative span runs
    // clockwise from the track's start.
    g.valueSpan = truncatedInt(-(sweep * 16.0));
    return g;
}

QString knobText(int value, const QString& suffix) {
    return QString::number(value) + suffix;
}

PyKnob::PyKnob(const Options& o, QWidget* parent)
    : QWidget(parent), value(o.value), progress_width(o.progress_width),
      progress_rounded_cap(o.is_rounded), max_value(o.max_value), min_value(o.min_value),
      progress_color(o.progress_color), enable_text(o.enable_text), font_family(o.font_family),
      font_size(o.font_size), suffix(o.suffix), text_color(o.text_color), enable_bg(o.enable_bg),
      bg_color(o.bg_color), knob_size(o.knob_size) {}

// Example with the range -80 to 6: 10 becomes 6 and -100 becomes -80. The clamped value is stored
// before the hook runs, with before kept for the way back.
void PyKnob::set_value(int v) {
    if (v > max_value)
        v = max_value;
    if (v < min_value)
        v = min_value;
    const int before = value;
    value = v;
    {
        // Whatever the hook did, the knob shows the value it now holds: the
        // new one, also when only the store failed, or the one put back.
        const auto repaint = qScopeGuard([this] { update(); });
        undoIfRefused([&] { callHook(valueChanged, v); }, [&] { value = before; });
    }
    if (touched)
        callHook(set_value_2_driver, v);
}

// Ignored while the pointer is on the knob, so outside updates do not fight the user. When it does
// apply, touched is false, so set_value passes nothing back to set_value_2_driver and no echo
// arises.
void PyKnob::driver_set_value(int v) {
    if (!touched)
        set_value(v);
}

void PyKnob::add_shadow(bool enable, double radius) {
    if (!enable)
        return;
    // The shadow size scales with the width at this call: 100 px and the default 0.1 give 10, and
    // later resizes leave it as it is.
    shadow = installDropShadow(this, width() * radius, QColor(progress_color));
}

// `next` is worked out apart from `value`, so a refused change finds the
// value from before the event to return to.
void PyKnob::setValueFromEvent(const char* where, int next) {
    guardEvent(where, [this, next] { set_value(next); });
}

void PyKnob::enterEvent(QEnterEvent*) {
    touched = true;
}

void PyKnob::leaveEvent(QEvent*) {
    touched = false;
}

void PyKnob::wheelEvent(QWheelEvent* event) {
    // One step per event, whatever the size of the delta; zero counts as down.
    int next = value;
    if (event->angleDelta().y() > 0) {
        if (next < max_value)
            next += 1;
    } else if (next > min_value) {
        next -= 1;
    }
    setValueFromEvent("PyKnob.wheelEvent", next);
}

void PyKnob::mouseDoubleClickEvent(QMouseEvent*) {
    setValueFromEvent("PyKnob.mouseDoubleClickEvent", min_value);
}

void PyKnob::mousePressEvent(QMouseEvent* event) {
    // Only Ctrl alone resets; Ctrl with another modifier does nothing. old_x and old_y are not set
    // here, so a drag's first move compares against the last recorded position, or 0, 0.
    if (event->modifiers() != Qt::ControlModifier)
        return;
    setValueFromEvent("PyKnob.mousePressEvent", min_value);
}

void PyKnob::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // Only the direction counts: at most one step per axis and event.
    int next = value;
    // Example, within limits: moving up and right gives +2, while up and left cancels to 0. The
    // limit is checked on the running next, so one below the maximum moving up and right ends at
    // the maximum.
    if (pos.y() < old_y && next < max_value)
        next += 1;
    else if (pos.y() > old_y && next > min_value)
        next -= 1;
    if (pos.x() > old_x && next < max_value)
        next += 1;
    else if (pos.x() < old_x && next > min_value)
        next -= 1;
    old_y = pos.y();
    old_x = pos.x();
    setValueFromEvent("PyKnob.mouseMoveEvent", next);
}

void PyKnob::paintEvent(QPaintEvent*) {
    const int W = width();
    const int H = height();
    const double w = double(W) - progress_width;
    const KnobGeometry g =
        knobGeometry(W, H, progress_width, knob_size, value, min_value, max_value);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(font_family, font_size));
    const QRect textRect(0, 0, W, H);

    QPen pen;
    pen.setWidth(progress_width);
    if (progress_rounded_cap)
        pen.setCapStyle(Qt::RoundCap);

    if (enable_bg) {
        pen.setColor(QColor(bg_color));
        painter.setPen(pen);
        painter.drawArc(g.arcBox, g.trackStart, g.trackSpan);
    }

    QConicalGradient arcGradient(W / 2.0, H / 2.0, 270);
    arcGradient.setColorAt(1, QColor(progress_color));
    arcGradient.setColorAt(0, QColor(progress_color));
    pen.setBrush(arcGradient);
    painter.setPen(pen);
    painter.drawArc(g.arcBox, g.trackStart, g.valueSpan);

    // The rim sits slightly lower right, so a dark crescent shows past the face.
    const auto drawDisc = [&](double radius, const QColor& outer, const QRect& box) {
        // The gradient is centred on the widget's origin, not on the disc, so white sits at the
        // top-left corner and fades out over the given radius, which is 55.8 for the rim and 46.5
        // for the face when w = 93.
        QRadialGradient gradient(0, 0, radius);
        gradient.setColorAt(0, QColor(255, 255, 255, 255));
        gradient.setColorAt(1, outer);
        pen.setBrush(gradient);
        pen.setWidth(0);
        painter.setPen(pen);
        painter.setBrush(gradient);
        painter.drawEllipse(box);
    };
    drawDisc(0.6 * w, QColor(20, 20, 20, 255), g.rimDisc);
    drawDisc(0.5 * w, QColor(30, 30, 30, 255), g.faceDisc);

    if (enable_text) {
        pen.setColor(QColor(text_color));
        painter.setPen(pen);
        painter.drawText(textRect, Qt::AlignCenter, knobText(value, suffix));
    }
    painter.end();
}

} // namespace vestrel
