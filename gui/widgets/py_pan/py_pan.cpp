/*
 * Draws and drives a rotary pan knob. Wheel steps, left-button drags and double clicks change
 * `value` directly, repaint, and pass the new value to `value_to_strip`. `panGeometry` turns the
 * widget size, range and value into the rectangles and arc span that `paintEvent` draws.
 * `panValueText` formats the centred readout.
 */
#include "gui/widgets/py_pan/py_pan.h"

#include "gui/core/event_guard.h"
#include "gui/widgets/common/truncated_int.h"
#include "gui/widgets/drop_shadow.h"

#include <QColor>
#include <QConicalGradient>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRadialGradient>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vestrel {

namespace {
// Angles are Qt's sixteenths of a degree, counted counterclockwise from 3 o'clock, so -720 lies 45
// degrees below it.
constexpr int trackStart = -720;  // 4:30
constexpr int trackSpan = 4320;   // 270 degrees, over 12 o'clock to 7:30
constexpr int valueStart = 1440;  // 12 o'clock
constexpr double fullTurn = 5760; // 360 degrees

// Clamps to ±5760 before rounding to whole sixteenths, so -2160.4 gives -2160 and -9000 gives
// -5760.
int spanToInt(double span) {
    // Beyond a full turn the arc looks the same.
    return truncatedInt(std::round(std::clamp(span, -fullTurn, fullTurn)));
}
} // namespace

PyPan::PyPan(const Options& o, QWidget* parent)
    : QWidget(parent), value(o.value), progress_width(o.progress_width),
      progress_rounded_cap(o.is_rounded), max_value(o.max_value), min_value(o.min_value),
      center_color(o.center_color), center_size(o.center_size), startColor(o.startColor),
      endColor(o.endColor), enable_text(o.enable_text), font_family(o.font_family),
      font_size(o.font_size), suffix(o.suffix), text_color(o.text_color), enable_bg(o.enable_bg),
      bg_color(o.bg_color), knob_size(o.knob_size) {}

void PyPan::set_value(double v) {
    value = v;
    update();
    callHook(value_to_strip, value);
}

void PyPan::add_shadow(bool enable) {
    if (!enable)
        return;
    // The blur radius is a thousandth of the width at the moment of the call and does not follow
    // later resizes.
    shadow = installDropShadow(this, width() * 0.001, QColor(0, 255, 255, 80));
}

void PyPan::wheelEvent(QWheelEvent* event) {
    // Any delta that is not positive counts as down, including a zero vertical delta.
    if (event->angleDelta().y() > 0) {
        if (value < max_value)
            value += 1;
    } else if (value > min_value) {
        value -= 1;
    }
    update();
    callHookGuarded("PyPan.value_to_strip", value_to_strip, value);
}

void PyPan::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag with the left button alone held passes; left plus right is ignored.
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int x = pos.x();
    const int y = pos.y();
    // Right and up raise the value, left and down lower it; each axis is
    // tested against its bound on its own.
    if (x > old_x && value < max_value)
        value = std::min(value + (x - old_x), max_value);
    else if (x < old_x && value > min_value)
        value = std::max(value - (old_x - x), min_value);
    // Example: from (10,10) to (13,8) the value gains 3 for x and then 2 for y, and each step is
    // clamped to the range on its own.
    if (y < old_y && value < max_value)
        value = std::min(value + (old_y - y), max_value);
    else if (y > old_y && value > min_value)
        value = std::max(value - (y - old_y), min_value);
    callHookGuarded("PyPan.value_to_strip", value_to_strip, value);
    // Stored after reporting, so the next drag event measures from this position.
    old_y = y;
    old_x = x;
    update();
}

void PyPan::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Resets to 0 whatever the range is.
    value = 0;
    update();
    callHookGuarded("PyPan.value_to_strip", value_to_strip, value);
}

std::optional<PanGeometry> panGeometry(const PyPan& pan, QSize size) {
    // With the default range of -90 to 90 this is 180.
    const double range = pan.max_value - pan.min_value;
    if (range == 0)
        return std::nullopt;
    const double w = size.width();
    const double h = size.height();
    const double pw = pan.progress_width;
    const double W = w - pw;
    const double H = h - pw;
    const double m = pw / 2;
    // Maps the range onto 270 degrees: with the range 180 and a value of 60, the sweep is 90
    // degrees and the span is -1440, a quarter turn clockwise from 12 o'clock.
    const double sweep = pan.value * 270 / range;
    // The disc is centred in the arc box: with a width of 100, a pen of 7 and a knob_size of 0.8,
    // W is 93, the inset is 3.5 + 9.3 = 12.8 and the disc is 74.4 wide.
    const double inset = m + W * (1 - pan.knob_size) / 2;
    PanGeometry g;
    g.arcBox = QRectF(m, m, W, H);
    g.valueSpan = spanToInt(-sweep * 16);
    // The mark is centred horizontally, is center_size wide and is as tall as the pen, at the top
    // edge.
    g.centerMark = QRectF(w / 2 - pan.center_size / 2.0, 0, pan.center_size, pw);
    g.disc = QRectF(inset, inset, W * pan.knob_size, W * pan.knob_size);
    g.conicalCenter = QPointF(w / 2, h / 2);
    g.discGradientRadius = W * 0.6;
    return g;
}

QString panValueText(double value, const QString& suffix) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf)) + suffix;
}

void PyPan::paintEvent(QPaintEvent*) {
    const std::optional<PanGeometry> g = panGeometry(*this, size());
    if (!g)
        return;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(QFont(font_family, font_size));
    QPen pen;
    pen.setWidth(progress_width);
    pen.setCapStyle(Qt::FlatCap);

    if (enable_bg) {
        pen.setColor(QColor(bg_color));
        p.setPen(pen);
        p.drawArc(g->arcBox, trackStart, trackSpan);
    }

    // The gradient runs counterclockwise from the bottom, so center_color sits at 12 o'clock. The
    // arc shades toward endColor on the right and toward startColor on the left.
    QConicalGradient conical(g->conicalCenter, 270);
    conical.setColorAt(1, QColor(startColor));
    conical.setColorAt(0.5, QColor(center_color));
    conical.setColorAt(0, QColor(endColor));
    pen.setBrush(conical);
    p.setPen(pen);
    p.drawArc(g->arcBox, valueStart, g->valueSpan);

    pen.setColor(QColor(center_color));
    pen.setWidth(1);
    p.setBrush(QColor(center_color));
    p.setPen(pen);
    p.drawRect(g->centerMark);

    // A zero pen width gives Qt's one-pixel cosmetic outline, painted with the same gradient as
    // the fill.
    QRadialGradient disc(QPointF(0, 0), g->discGradientRadius);
    disc.setColorAt(0, QColor(255, 255, 255, 255));
    disc.setColorAt(1, QColor(30, 30, 30, 255));
    pen.setBrush(disc);
    pen.setWidth(0);
    p.setPen(pen);
    p.setBrush(disc);
    p.drawEllipse(g->disc);

    // The text is drawn last so that it sits on top of the disc.
    if (enable_text) {
        pen.setColor(QColor(text_color));
        p.setPen(pen);
        p.drawText(rect(), Qt::AlignCenter, panValueText(value, suffix));
    }
}

} // namespace vestrel
