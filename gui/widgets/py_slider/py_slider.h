#pragma once

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QWheelEvent;

namespace vestrel {

namespace py_slider {
// Style-sheet template of the fader's slider ("{_name}" placeholders, doubled braces).
extern const char style[];
} // namespace py_slider

// Constructor arguments of PySlider, with their defaults.
struct PySliderOptions {
    int margin = 0;
    int bg_size = 20;
    int bg_radius = 10;
    QString bg_color = "#1b1e23";
    QString border_color = "#44475a";
    QString bg_color_hover = "#1e2229";
    int handle_margin = 2;
    int handle_size = 16; // accepted, without effect
    int handle_radius = 8;
    QString handle_color = "#568af2";
    QString handle_color_hover = "#6c99f4";
    QString handle_color_pressed = "#3f6fd1";
    // A style-sheet image value; the path is relative to the working directory.
    QString handle_border_image = "url(image/fader_1.png)";
    QString bg_color_groove = "transparent";
    int fader_groove_width = 12; // no placeholder: without effect
    int fader_border_radius = 6; // no placeholder: without effect
    int handle_height = 20;
    int handle_width = 8;
    int min_value = -640;
    int max_value = 60;
};

// Vertical fader over a readout of its value in tenths ("-oo" at the bottom).
// Reports through the replaceable hooks value_to_strip and selected.
class PySlider : public QWidget {
    Q_OBJECT

public:
    using Options = PySliderOptions;

    explicit PySlider(const Options& options = Options(), QWidget* parent = nullptr);

    // Runs on every change of the slider's value: readout, then value_to_strip.
    void value_changed(int value);
    void add_shadow(bool enable);

    // Hooks, looked up at the moment of the call; the owner may replace them.
    std::function<void(double)> value_to_strip = [](double) {};
    std::function<void()> selected = [] {};

    int min_value;
    int max_value;
    QVBoxLayout* layout_;
    QSlider* slider;
    // The slider's own press and double-click handling, still callable after
    // its presses were redirected to the fader.
    std::function<void(QMouseEvent*)> slider_origin_mouse_press_event;
    std::function<void(QMouseEvent*)> slider_origin_double_click_event;
    QLabel* lable;
    QPointer<QGraphicsDropShadowEffect> shadow;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

// The readout of a value in tenths, one decimal digit: -5 gives "-0.5".
QString faderValueText(int value);
// As faderValueText, but "-oo" at or below the minimum.
QString faderReadout(int value, int min_value);

} // namespace vestrel
