#pragma once

#include <QGraphicsDropShadowEffect>
#include <QLine>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <deque>
#include <optional>
#include <vector>

namespace vestrel {

namespace py_meter {
// The meter's own look; it has no placeholders and is applied as it stands.
extern const char style[];
} // namespace py_meter

// Constructor arguments of PyMeter, with their defaults.
struct PyMeterOptions {
    double leftValue = -600;
    double rightValue = -600;
    int meter_width = 14;
    bool is_rounded = false;
    double max_leftValue = 0;
    double max_rightValue = 0;
    double min_leftValue = -600;
    double min_rightValue = -600;
    QString startColor = "#007878";
    QString meter_color_12dB = "#00a0a0";
    QString meter_color_6dB = "#00dcdc";
    QString meter_color_3dB = "#00ff00";
    QString endColor = "#00ffff";
    bool enable_text = true;
    QString meter_text_color = "#ff79c6";
    QString font_family = "Segoe UI";
    int font_size = 6;
    QString suffix = "dB";
    QString text_color = "#FFFFFF";
    bool enable_bg = true;
    QString bg_color = "#44475a";
    int text_height = 10;
    int clipKeepTimes = 10;
    int level_rms_times = 2;
    int meter_dB = 8;
    bool isRMS = true;
    bool isStereo = false;
};

// Level meter: one (mono) or two (stereo) vertical bars beside a dB scale, with
// a held peak per channel. Levels are in tenths of a dB.
class PyMeter : public QWidget {
    Q_OBJECT

public:
    using Options = PyMeterOptions;

    explicit PyMeter(const Options& options = Options(), QWidget* parent = nullptr);

    // Takes one pair of levels; the right one is ignored in mono.
    void set_value(double leftValue, double rightValue);
    void add_shadow(bool enable);

    double leftValue;
    double rightValue;
    int meter_width;
    bool progress_rounded_cap;
    double max_leftValue;
    double max_rightValue;
    double min_leftValue;
    double min_rightValue;
    QString startColor;
    QString meter_color_12dB;
    QString meter_color_6dB;
    QString meter_color_3dB;
    QString endColor;
    bool enable_text;
    QString meter_text_color;
    QString font_family;
    int font_size;
    QString suffix;
    QString text_color;
    bool enable_bg;
    QString bg_color;
    int text_height;
    int clipKeepTimes;
    int level_rms_times;
    int meter_dB;
    bool isRMS;
    bool isStereo;

    std::deque<double> leftValue_vector;
    std::deque<double> rightValue_vector;
    double peek_leftValue = 0;
    double peek_rightValue = 0;
    int leftPeekCount = 4000;
    int rightPeekCount = 4000;
    int meter_step = 0;

    // Made once from the height at construction; painting only sets its stops.
    QLinearGradient gradient;
    QPainter paint;
    QPen pen;
    QPointer<QGraphicsDropShadowEffect> shadow;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// One step of the dB scale: its label and the two tick marks at the edges.
struct MeterScaleMark {
    int fontSize;
    QString label;
    QRect labelRect;
    QLine leftTick;
    QLine rightTick;
};

// One channel's bar (drawn upward from the baseline, so its height is <= 0) and peak mark.
struct MeterBar {
    QRect rect;
    QLine peak;
};

struct MeterValueText {
    QRect rect;
    QString text;
};

// Everything the meter paints, in widget pixels, as integers.
struct MeterLayout {
    // Absent when the scale is not drawn (no background) or cannot be computed.
    std::optional<int> meterStep;
    std::vector<MeterScaleMark> scale;
    // Absent for a channel whose scale is empty (maximum equal to minimum).
    std::optional<MeterBar> left;
    std::optional<MeterBar> right;
    std::vector<MeterValueText> texts;
};

// The layout of a meter's painting at the given size, from its current fields.
MeterLayout meterLayout(const PyMeter& meter, QSize size);

// A level in tenths of a dB as dB with one decimal; exact halves round to even.
QString meterValueText(double tenths);

} // namespace vestrel
