/*
 * Draws a vertical audio level meter whose levels arrive in tenths of a dB through set_value. Each
 * call appends the level to a per-channel deque and updates a held peak, which drops back to the
 * current level after clipKeepTimes calls without a new high. In RMS mode the shown level becomes
 * the mean of the last level_rms_times levels. meterLayout turns the public fields and the widget
 * size into integer rectangles, lines and labels, and paintEvent only draws that layout with the
 * member painter, pen and gradient. A double click clears the buffers and resets the levels and
 * peaks.
 */
#include "gui/widgets/py_meter/py_meter.h"

#include "gui/widgets/common/truncated_int.h"
#include "gui/widgets/drop_shadow.h"

#include <QColor>
#include <QFont>
#include <QMouseEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace vestrel {

namespace py_meter {
// Selected by the object name "Meter" set in the constructor; it styles only the widget's frame,
// while the bars, scale and labels come from paintEvent.
const char style[] = "\n"
                     "            #Meter{\n"
                     "                /*背景采用渐变色*/\n"
                     "            background-color: qlineargradient(spread:pad, x1:0, "
                     "y1:0, x2:0.1, y2:0.1, stop:0 rgba(30, 30, 30, 80), stop:1 "
                     "rgba(60, 60, 60, 80));\n"
                     "            border-radius: 3px;\n"
                     "            border: 1px solid qlineargradient(spread:pad, x1:0, "
                     "y1:0, x2:0.2, y2:0.2, stop:0 rgba(200, 200, 200, 80), stop:1 "
                     "rgba(0, 0, 0, 120));\n"
                     "            }\n"
                     "        ";
} // namespace py_meter

namespace {

// A level above the scale's bottom, within the scale; what lies below the
// bottom becomes `below` (the bars count it as 1, the peak marks as 0).
double aboveMinimum(double value, double min, double range, double below) {
    // Example with min -600 and range 600: a level of -300 gives 300, -700 gives `below`, and +50
    // is held to 600.
    const double a = value - min;
    if (a < 0)
        return below;
    return a > range ? range : a;
}

// Adds a level to a channel's buffer and keeps its held peak.
void holdPeak(double level, std::deque<double>& buffer, double& peak, int& count, int keepTimes) {
    // Every level is buffered, even in non-RMS mode, so set_value must trim afterwards. With
    // keepTimes 10, an unbeaten peak survives ten further levels; on the eleventh it is replaced
    // by that level, not by the buffer's largest.
    buffer.push_back(level);
    // A level equal to the peak does not count as new and advances the hold count.
    if (level > peak) {
        count = 0;
        peak = level;
    } else if (++count > keepTimes) {
        peak = level;
        count = 0;
    }
}

// Drops the oldest levels beyond the averaging length; tells whether any went.
bool trimBuffer(std::deque<double>& buffer, std::size_t length) {
    bool trimmed = false;
    // Loops rather than popping once because a buffer can be longer by several entries, for
    // example after the public level_rms_times is lowered between calls.
    while (buffer.size() > length) {
        buffer.pop_front();
        trimmed = true;
    }
    return trimmed;
}

} // namespace

// Copies every option into the public fields; peaks, hold counts and buffers start from their
// in-class defaults, and a count of 4000 makes the first level replace the peak even when it is
// below it.
PyMeter::PyMeter(const Options& o, QWidget* parent)
    : QWidget(parent), leftValue(o.leftValue), rightValue(o.rightValue), meter_width(o.meter_width),
      progress_rounded_cap(o.is_rounded), max_leftValue(o.max_leftValue),
      max_rightValue(o.max_rightValue), min_leftValue(o.min_leftValue),
      min_rightValue(o.min_rightValue), startColor(o.startColor),
      meter_color_12dB(o.meter_color_12dB), meter_color_6dB(o.meter_color_6dB),
      meter_color_3dB(o.meter_color_3dB), endColor(o.endColor), enable_text(o.enable_text),
      meter_text_color(o.meter_text_color), font_family(o.font_family), font_size(o.font_size),
      suffix(o.suffix), text_color(o.text_color), enable_bg(o.enable_bg), bg_color(o.bg_color),
      text_height(o.text_height), clipKeepTimes(o.clipKeepTimes),
      level_rms_times(o.level_rms_times), meter_dB(o.meter_dB), isRMS(o.isRMS),
      isStereo(o.isStereo) {
    setObjectName("Meter");
    setStyleSheet(QString::fromUtf8(py_meter::style));
    gradient = QLinearGradient(0, 0, 0, height() - text_height);
}

void PyMeter::set_value(double left, double right) {
    // In mono the right channel's buffer, peak and count stay untouched; the right argument still
    // reaches rightValue in non-RMS mode.
    holdPeak(left, leftValue_vector, peek_leftValue, leftPeekCount, clipKeepTimes);
    if (isStereo)
        holdPeak(right, rightValue_vector, peek_rightValue, rightPeekCount, clipKeepTimes);

    // An averaging length below 1 would divide by zero: average over one level.
    const int times = std::max(1, level_rms_times);
    const auto length = static_cast<std::size_t>(times);
    const auto mean = [times](const std::deque<double>& buffer) {
        return std::accumulate(buffer.begin(), buffer.end(), 0.0) / times;
    };
    // RMS mode shows the arithmetic mean of the last `times` levels, and only once the buffer has
    // overflowed: with times 2, the first two calls leave the level as it was and the third shows
    // the mean of calls two and three. The trim leaves exactly `length` levels, so dividing by
    // times gives their exact mean.
    if (isRMS) {
        if (trimBuffer(leftValue_vector, length))
            leftValue = mean(leftValue_vector);
        if (isStereo && trimBuffer(rightValue_vector, length))
            rightValue = mean(rightValue_vector);
    } else {
        leftValue = left;
        rightValue = right;
        // Still trimmed here because holdPeak always appends.
        trimBuffer(leftValue_vector, length);
        trimBuffer(rightValue_vector, length);
    }
    update();
}

void PyMeter::add_shadow(bool enable) {
    if (!enable)
        return;
    // Passing false leaves shadow and any effect already installed as they are.
    shadow = installDropShadow(this, 12, QColor(0, 220, 220, 220));
}

void PyMeter::mouseDoubleClickEvent(QMouseEvent*) {
    leftValue_vector.clear();
    rightValue_vector.clear();
    // -900 lies below the default scale bottom of -600, so the bars shrink to their minimum and
    // the value labels read -90.0.
    leftValue = rightValue = peek_leftValue = peek_rightValue = -900;
    // Above the hold length, so the next levels become the peaks.
    leftPeekCount = rightPeekCount = 1000;
    update();
}

QString meterValueText(double tenths) {
    // to_chars rounds the exact binary value, halves to even, and ignores the locale.
    // Room for the largest double written out in full: sign, 309 digits, ".d".
    char buf[std::numeric_limits<double>::max_exponent10 + 8];
    // Example: -123 tenths gives "-12.3"; -125 gives "-12.5".
    const auto res = std::to_chars(buf, buf + sizeof buf, tenths / 10, std::chars_format::fixed, 1);
    if (res.ec != std::errc())
        return QString::number(tenths / 10, 'f', 1);
    return QString::fromLatin1(buf, static_cast<int>(res.ptr - buf));
}

MeterLayout meterLayout(const PyMeter& m, QSize size) {
    MeterLayout out;
    const double W = size.width();
    const double H = size.height();
    const double th = m.text_height;
    const double mw = m.meter_width;
    // Left edge that centres a bar of width mw: W 40 and mw 14 give 13.
    const double c = (W - mw) / 2;
    const double rangeL = m.max_leftValue - m.min_leftValue;
    const double rangeR = m.max_rightValue - m.min_rightValue;

    // The scale needs a background, and a meter_dB of 0 would divide by zero. Both channels share
    // the left minimum: with -600 and meter_dB 8, 600/10/8 = 7.5 truncates to 7 marks labelled 0,
    // -8, ..., -48, spaced (H - th)/7 apart. A minimum at or above 0 gives no marks yet still sets
    // meterStep.
    if (m.enable_bg && m.meter_dB != 0) {
        const int steps = truncatedInt(-m.min_leftValue / 10 / m.meter_dB);
        out.meterStep = steps;
        for (int i = 0; i < steps; ++i) {
            const int y = truncatedInt(i * (H - th) / steps);
            MeterScaleMark mark;
            if (i == 0) {
                mark.fontSize = 6;
                mark.label = "0";
                mark.labelRect = QRect(truncatedInt(W / 2 - 3), 0, 6, truncatedInt(th));
            } else {
                mark.fontSize = 5;
                mark.label = "-" + QString::number(i * m.meter_dB);
                mark.labelRect = QRect(truncatedInt(W / 2 - 7.5), y, 15, truncatedInt(th));
            }
            mark.leftTick = QLine(0, y, truncatedInt(W / 8), y);
            mark.rightTick = QLine(truncatedInt(7 * W / 8), y, truncatedInt(W), y);
            out.scale.push_back(mark);
        }
    }

    // Pixel height of a full-scale bar; stereo reserves two text rows, one per channel's value.
    const double S = m.isStereo ? H - 2 * th : H - th;
    const auto barHeight = [S](double value, double min, double range) {
        // Negative so the rectangle grows upward from its baseline: S 190, min -600, range 600 and
        // a level of -300 give -95.
        return truncatedInt(-S * aboveMinimum(value, min, range, 1) / range);
    };
    const auto peakY = [S](double peak, double min, double range) {
        // Measured down from the top: the same numbers put the peak line at y 95; a peak at or
        // below the minimum sits at y = S, the bar's baseline.
        return truncatedInt(S * (1 - aboveMinimum(peak, min, range, 0) / range));
    };
    if (!m.isStereo) {
        // Skipping a zero range avoids dividing by it in both lambdas.
        if (rangeL != 0) {
            const int py = peakY(m.peek_leftValue, m.min_leftValue, rangeL);
            out.left = MeterBar{QRect(truncatedInt(c), truncatedInt(H - th), truncatedInt(mw),
                                      barHeight(m.leftValue, m.min_leftValue, rangeL)),
                                QLine(truncatedInt(c), py, truncatedInt(c + mw), py)};
        }
        if (m.enable_text)
            out.texts.push_back({QRect(0, truncatedInt(H - th), truncatedInt(W), truncatedInt(th)),
                                 meterValueText(m.peek_leftValue)});
        return out;
    }

    const int base = truncatedInt(H - 2 * th);
    // Each stereo bar gets half the width less one pixel, leaving a small gap around the centre
    // line c + mw/2.
    const int half = truncatedInt(mw / 2 - 1);
    if (rangeL != 0) {
        const int py = peakY(m.peek_leftValue, m.min_leftValue, rangeL);
        out.left = MeterBar{
            QRect(truncatedInt(c - 1), base, half, barHeight(m.leftValue, m.min_leftValue, rangeL)),
            QLine(truncatedInt(c - 1), py, truncatedInt(c + mw / 2 - 2), py)};
    }
    if (rangeR != 0) {
        const int py = peakY(m.peek_rightValue, m.min_rightValue, rangeR);
        out.right = MeterBar{QRect(truncatedInt(c + mw / 2 + 1), base, half,
                                   barHeight(m.rightValue, m.min_rightValue, rangeR)),
                             QLine(truncatedInt(c + mw / 2 + 1), py, truncatedInt(c + mw), py)};
    }
    if (m.enable_text) {
        // Left value in the upper text row at the bars' baseline, right value in the bottom row.
        out.texts.push_back(
            {QRect(0, base, truncatedInt(W), truncatedInt(th)), meterValueText(m.peek_leftValue)});
        out.texts.push_back({QRect(0, truncatedInt(H - th), truncatedInt(W), truncatedInt(th)),
                             meterValueText(m.peek_rightValue)});
    }
    return out;
}

void PyMeter::paintEvent(QPaintEvent*) {
    const MeterLayout lay = meterLayout(*this, size());

    // The painter is a member, begun and ended within each paint event.
    paint.begin(this);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setFont(QFont(font_family, font_size));
    // Round caps, once set, stay on the pen for later paintings.
    if (progress_rounded_cap)
        pen.setCapStyle(Qt::RoundCap);

    if (enable_bg) {
        paint.setBrush(QColor(bg_color));
        pen.setBrush(QColor(bg_color));
        pen.setWidth(0);
        paint.setPen(pen);
        paint.drawRoundedRect(QRect(0, 0, width(), height()), 4, 4);

        pen.setColor(QColor(meter_text_color));
        pen.setWidth(1);
        paint.setPen(pen);
        if (lay.meterStep)
            meter_step = *lay.meterStep;
        for (const MeterScaleMark& mark : lay.scale) {
            // Writes the mark's size into the font_size field, so with two or more marks the next
            // paint starts from size 5 rather than the configured size.
            font_size = mark.fontSize;
            paint.setFont(QFont(font_family, font_size));
            paint.drawText(mark.labelRect, Qt::AlignCenter, mark.label);
            paint.drawLine(mark.leftTick);
            paint.drawLine(mark.rightTick);
        }
    }

    // Stop 0 lies at the top and 1 at the bottom, so a bar shades from startColor at its base to
    // endColor at full scale, with the three named colours in the top 30%.
    gradient.setColorAt(1, QColor(startColor));
    gradient.setColorAt(0.3, QColor(meter_color_12dB));
    gradient.setColorAt(0.2, QColor(meter_color_6dB));
    gradient.setColorAt(0.1, QColor(meter_color_3dB));
    gradient.setColorAt(0, QColor(endColor));
    pen.setBrush(gradient);
    pen.setWidth(0);
    paint.setPen(pen);
    paint.setBrush(gradient);

    if (lay.left)
        paint.drawRect(lay.left->rect);
    if (lay.right)
        paint.drawRect(lay.right->rect);
    pen.setBrush(gradient);
    // Peak lines use the same gradient at width 3, so each takes the colour of its height.
    pen.setWidth(3);
    paint.setPen(pen);
    if (lay.left)
        paint.drawLine(lay.left->peak);
    if (lay.right)
        paint.drawLine(lay.right->peak);

    if (enable_text) {
        // setColor replaces the gradient brush with a solid colour for the labels.
        pen.setColor(QColor(text_color));
        paint.setPen(pen);
        for (const MeterValueText& t : lay.texts)
            paint.drawText(t.rect, Qt::AlignCenter, t.text);
    }
    paint.end();
}

} // namespace vestrel
