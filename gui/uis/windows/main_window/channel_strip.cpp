/*
 * Builds a fixed-size strip, 60 px wide: a name label, a slider that takes the spare height, and a
 * label showing the meter level with one decimal. The level is read from the shared array at
 * listIndex, once in the constructor and again on each updateMeter call. The factory makes plain
 * strips unless it is replaced.
 */
#include "gui/uis/windows/main_window/channel_strip.h"

#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/widgets/py_slider/py_slider.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vestrel {

ChannelStrip::ChannelStrip(const Options& options, QWidget* parent)
    : QWidget(parent), options_(options) {
    // listIndex names the strip; index 3 gives channel_strip_3.
    setObjectName(QStringLiteral("channel_strip_%1").arg(options.listIndex));
    setFixedHeight(options.height);
    setFixedWidth(60);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    name_label = new QLabel(options.trackName, this);
    name_label->setAlignment(Qt::AlignCenter);
    name_label->setToolTip(options.basicName);
    column->addWidget(name_label);

    PySlider::Options fo;
    fo.min_value = options.min_value;
    fo.max_value = options.max_value;
    // The path is wrapped as url(path) so that it can go into the slider's style sheet.
    fo.handle_border_image = QStringLiteral("url(") + options.fader_png + QStringLiteral(")");
    fader = new PySlider(fo, this);
    column->addWidget(fader, 1);

    meter_label = new QLabel(this);
    meter_label->setAlignment(Qt::AlignCenter);
    column->addWidget(meter_label);
    readMeter();
}

void ChannelStrip::updateMeter() {
    readMeter();
}

void ChannelStrip::readMeter() {
    const int slot = options_.listIndex;
    // With no array, or an index outside 0 to 31, the label and the stored level stay as they
    // were.
    if (!options_.meterData || slot < 0 || slot >= MAX_CHANNELS)
        return;
    meterLevel_ = options_.meterData[slot];
    // A level of -12.34 shows as "-12.3".
    meter_label->setText(QString::number(static_cast<double>(meterLevel_), 'f', 1));
}

ChannelStripFactory& channelStripFactory() {
    // A function-local static is built on the first call and is the same object afterwards, so a
    // replacement a test assigns holds for every later builder.
    static ChannelStripFactory factory = [](const ChannelStripOptions& options, QWidget* parent) {
        return new ChannelStrip(options, parent);
    };
    return factory;
}

} // namespace vestrel
