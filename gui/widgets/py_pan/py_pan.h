#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vestrel {

// Constructor arguments of PyPan, with their defaults.
struct PyPanOptions {
    double value = 0;
    int progress_width = 7;
    bool is_rounded = true;
    double max_value = 90;
    double min_value = -90;
    QString center_color = "#ff79c6";
    int center_size = 2;
    bool enable_text = true;
    QString font_family = "Segoe UI";
    int font_size = 12;
    QString suffix = "dB";
    QString text_color = "#ffffff";
    bool enable_bg = true;
    QString bg_color = "#333333";
    QString endColor = "#00ffff";
    QString startColor = "#007878";
    double knob_size = 0.8;
};

// Rotary control for a centre-zero value (a pan position): a 270-degree track
// open at the bottom and a value arc growing from 12 o'clock.
class PyPan : public QWidget {
    Q_OBJECT

public:
    using Options = PyPanOptions;

    explicit PyPan(const Options& options = Options(), QWidget* parent = nullptr);

    // Stores the value as given (no clamping), repaints, then calls value_to_strip.
    void set_value(double value);
    void add_shadow(bool enable);

    // Hook, looked up at the moment of the call; the owner may replace it.
    std::function<void(double)> value_to_strip = [](double) {};

    double value;
    int progress_width;
    bool progress_rounded_cap; // stored only: the arcs have flat caps
    double max_value;
    double min_value;
    QString center_color;
    int center_size;
    QString startColor;
    QString endColor;
    bool enable_text;
    QString font_family;
    int font_size;
    QString suffix;
    QString text_color;
    bool enable_bg;
    QString bg_color;
    double knob_size;
    // Pointer position of the last left-button drag event.
    int old_y = 0;
    int old_x = 0;
    QPointer<QGraphicsDropShadowEffect> shadow;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Where the pan knob paints, in widget pixels; angles in sixteenths of a degree.
struct PanGeometry {
    QRectF arcBox;     // track and value arc, inset by half the pen width
    int valueSpan;     // from 12 o'clock; negative is clockwise
    QRectF centerMark; // the bar at 12 o'clock
    QRectF disc;       // a circle whose size follows the width only
    QPointF conicalCenter;
    double discGradientRadius;
};

// Absent when the range is empty: the sweep cannot be computed, nothing is drawn.
std::optional<PanGeometry> panGeometry(const PyPan& pan, QSize size);

// The value in its shortest decimal form followed by the suffix: "-12dB", "2.5dB".
QString panValueText(double value, const QString& suffix);

} // namespace vestrel
