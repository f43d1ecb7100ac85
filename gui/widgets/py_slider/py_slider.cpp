/*
 * Builds a vertical fader from a QSlider subclass over a QLabel readout, stacked without margins.
 * Values are integer tenths: every change of the slider updates the label and reports value / 10
 * through value_to_strip. The inner slider's presses and double clicks are redirected to
 * PySlider's handlers. Those run the slider's own handling, kept in the slider_origin_* functions,
 * and then call selected.
 */
#include "gui/widgets/py_slider/py_slider.h"

#include "gui/core/event_guard.h"
#include "gui/core/style_template.h"
#include "gui/widgets/drop_shadow.h"

#include <QColor>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

namespace vestrel {

namespace py_slider {
// Only the horizontal rules use most placeholders; the vertical groove and the handle height and
// margin are fixed values.
const char style[] = R"qss(
/* HORIZONTAL */
QSlider {{ margin: {_margin}px; background: {_bg_color}; border-radius:{_bg_radius}px; border: 1px solid {_border_color};}}
QSlider::groove:horizontal {{
    border-radius: {_bg_radius}px;
    height: {_bg_size}px;
	margin: 0px;
	background-color: {_bg_color};
}}
QSlider::groove:horizontal:hover {{ background-color: {_bg_color_hover}; }}
QSlider::handle:horizontal {{
    border: none;
    height: {_handle_height}px;
    width: {_handle_width}px;
    margin: {_handle_margin}px;
	border-radius: {_handle_radius}px;
    background-color: {_handle_color};
}}
QSlider::handle:horizontal:hover {{ background-color: {_handle_color_hover}; }}
QSlider::handle:horizontal:pressed {{ background-color: {_handle_color_pressed}; }}

/* VERTICAL */
QSlider::groove:vertical {{
    border-radius: 4px;
    width: 4px;
    margin: 10px 4px;
	background-color:  {_bg_color_groove};
}}
QSlider::handle:vertical {{
	border: none;
    height: -10px;
    width: {_handle_width}px;
    margin: -10px -4px;
	border-radius: {_handle_radius}px;
    background-color: {_handle_color};
    border-image:{_handle_border_image};
}}
)qss";
} // namespace py_slider

namespace {

// A slider whose presses and double clicks go to replaceable handlers, while
// its own handling stays callable.
class FaderSlider : public QSlider {
public:
    using QSlider::QSlider;

    // When a handler is empty, QSlider's own handling runs.
    std::function<void(QMouseEvent*)> pressHandler;
    std::function<void(QMouseEvent*)> doubleClickHandler;

    // ownPress is the entry point that calls QSlider's own handling without passing through the
    // handler.
    void ownPress(QMouseEvent* e) { QSlider::mousePressEvent(e); }
    // The standard double click handles the event as a press, so a press
    // handler installed above runs for it too.
    void ownDoubleClick(QMouseEvent* e) { QSlider::mouseDoubleClickEvent(e); }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (pressHandler)
            pressHandler(e);
        else
            ownPress(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (doubleClickHandler)
            doubleClickHandler(e);
        else
            ownDoubleClick(e);
    }
};

} // namespace

QString faderValueText(int value) {
    // Integer arithmetic: the tenth digit is exact, with no rounding to decide.
    const qint64 v = value;
    const qint64 a = v < 0 ? -v : v;
    return QString("%1%2.%3").arg(v < 0 ? "-" : "").arg(a / 10).arg(a % 10);
}

QString faderReadout(int value, int min_value) {
    // With the default minimum of -640, any value of -640 or below reads "-oo".
    return value <= min_value ? QStringLiteral("-oo") : faderValueText(value);
}

PySlider::PySlider(const Options& o, QWidget* parent)
    : QWidget(parent), min_value(o.min_value), max_value(o.max_value) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    auto* fader = new FaderSlider(this);
    slider = fader;
    slider->setStyleSheet(fillStyleTemplate(QString::fromUtf8(py_slider::style),
                                            {{"_margin", o.margin},
                                             {"_bg_size", o.bg_size},
                                             {"_bg_radius", o.bg_radius},
                                             {"_bg_color", o.bg_color},
                                             {"_border_color", o.border_color},
                                             {"_bg_color_hover", o.bg_color_hover},
                                             {"_handle_margin", o.handle_margin},
                                             {"_handle_radius", o.handle_radius},
                                             {"_handle_color", o.handle_color},
                                             {"_handle_color_hover", o.handle_color_hover},
                                             {"_handle_color_pressed", o.handle_color_pressed},
                                             {"_handle_border_image", o.handle_border_image},
                                             {"_bg_color_groove", o.bg_color_groove},
                                             {"_fader_groove_width", o.fader_groove_width},
                                             {"_fader_border_radius", o.fader_border_radius},
                                             {"_handle_height", o.handle_height},
                                             {"_handle_width", o.handle_width}}));
    // A direct connection makes value_changed run inside each setValue call, before that call
    // returns.
    connect(slider, &QSlider::valueChanged, this, &PySlider::value_changed, Qt::DirectConnection);
    // A page step of 0 makes page steps move nothing; arrow keys move one tenth.
    slider->setPageStep(0);
    slider->setSingleStep(1);

    // The label must exist before the range is set: a range without 0 moves
    // the value, and the change handling writes the readout.
    lable = new QLabel(this);
    // The default QSlider range is 0 to 99, so with the defaults the value stays 0 through both
    // calls.
    slider->setMaximum(max_value);
    slider->setMinimum(min_value);

    slider_origin_mouse_press_event = [fader](QMouseEvent* e) { fader->ownPress(e); };
    slider_origin_double_click_event = [fader](QMouseEvent* e) { fader->ownDoubleClick(e); };
    // The handlers are installed after the range is set, so setup changes never reach PySlider's
    // press handling.
    fader->pressHandler = [this](QMouseEvent* e) { mousePressEvent(e); };
    fader->doubleClickHandler = [this](QMouseEvent* e) { mouseDoubleClickEvent(e); };

    slider->setTickPosition(QSlider::TicksBothSides);
    // Ticks are drawn every 60 tenths, that is every 6.0 units.
    slider->setTickInterval(60);
    layout_->addWidget(slider);

    // This sheet cascades to the label as white 8-pixel text; the slider keeps its own sheet.
    setStyleSheet("color: white;font-size: 8px;background-color: none;");
    lable->setAlignment(Qt::AlignCenter);
    lable->setText(faderValueText(slider->value()));
    layout_->addWidget(lable);

    // The fader starts at the bottom. When this call moves the value, the readout becomes "-oo"
    // and min_value / 10 goes to the default, empty value_to_strip.
    slider->setValue(min_value);
}

void PySlider::value_changed(int value) {
    lable->setText(faderReadout(value, min_value));
    // Dividing by 10.0 keeps the tenth: -640 is reported as -64.0.
    callHookGuarded("PySlider.value_to_strip", value_to_strip, value / 10.0);
}

void PySlider::add_shadow(bool enable) {
    if (!enable)
        return;
    // The blur radius is a hundredth of the width at the time of the call.
    shadow = installDropShadow(this, width() * 0.01, QColor(0, 255, 255, 255));
}

// Each hook is guarded on its own: a press still reports selected when the
// slider's handling was emptied or failed.
void PySlider::mousePressEvent(QMouseEvent* event) {
    // Reached through the fader's pressHandler; the slider's own handling runs first, so the
    // handle moves before selected is called.
    callHookGuarded("PySlider.slider_origin_mouse_press_event", slider_origin_mouse_press_event,
                    event);
    callHookGuarded("PySlider.selected", selected);
}

void PySlider::mouseDoubleClickEvent(QMouseEvent* event) {
    // The slider's own double click runs as a press through mousePressEvent, so selected is
    // reported once there and again below.
    callHookGuarded("PySlider.slider_origin_double_click_event", slider_origin_double_click_event,
                    event);
    // Ctrl alone sets 0, which the slider clamps into its range and the readout shows as "0.0".
    if (event->modifiers() == Qt::ControlModifier)
        slider->setValue(0);
    callHookGuarded("PySlider.selected", selected);
}

void PySlider::wheelEvent(QWheelEvent* event) {
    // The slider keeps the value in range; only int overflow must be kept out.
    const qint64 step = event->angleDelta().y() > 0 ? 1 : -1;
    const qint64 next = std::clamp<qint64>(slider->value() + step, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max());
    slider->setValue(static_cast<int>(next));
    update();
}

} // namespace vestrel
