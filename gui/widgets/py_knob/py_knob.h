#pragma once

#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace vestrel {

struct PyKnobOptions {
    int value = -80;
    int progress_width = 7;
    bool is_rounded = true;
    int max_value = 6;
    int min_value = -80;
    QString progress_color = QStringLiteral("#00ffff");
    bool enable_text = true;
    QString font_family = QStringLiteral("Segoe UI");
    int font_size = 12;
    QString suffix = QStringLiteral("dB");
    QString text_color = QStringLiteral("#ff79c6");
    bool enable_bg = true;
    QString bg_color = QStringLiteral("#44475a");
    double knob_size = 0.8;
};

// What the knob hands to Qt's integer drawing calls, each figure truncated
// toward zero; the box holds both arcs.
struct KnobGeometry {
    QRect arcBox;
    QRect rimDisc;
    QRect faceDisc;
    int trackStart = 3600; // 1/16 degree: 225 degrees, lower left
    int trackSpan = -4320; // 270 degrees clockwise
    int valueSpan = 0;     // clockwise from the track's start
};

KnobGeometry knobGeometry(int width, int height, int progressWidth, double knobSize, int value,
                          int minValue, int maxValue);

// The value text: the value followed directly by the suffix.
QString knobText(int value, const QString& suffix);

// Rotary knob. Reports every change through the hooks below, looked up at the
// moment of the call, and declares no signals. When `valueChanged` fails, the
// change did not take effect and the knob returns to its value before it
// (unless the failure is ChangeKept); either way it repaints what it holds.
class PyKnob : public QWidget {
    Q_OBJECT
public:
    using Options = PyKnobOptions;
    explicit PyKnob(const Options& options = Options(), QWidget* parent = nullptr);

    void set_value(int value);
    void driver_set_value(int value);
    void add_shadow(bool enable, double radius = 0.1);

    // A direct write clamps nothing, calls no hook and asks for no repaint.
    int value;
    int progress_width;
    bool progress_rounded_cap;
    int max_value;
    int min_value;
    QString progress_color;
    bool enable_text;
    QString font_family;
    int font_size;
    QString suffix;
    QString text_color;
    bool enable_bg;
    QString bg_color;
    double knob_size;

    int old_y = 0;
    int old_x = 0;
    bool touched = false;
    QPointer<QGraphicsDropShadowEffect> shadow;

    std::function<void(int)> valueChanged = [](int) {};
    std::function<void(int)> set_value_2_driver = [](int) {};

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setValueFromEvent(const char* where, int next);
};

} // namespace vestrel
