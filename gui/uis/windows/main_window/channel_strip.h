#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace vestrel {

class PySlider;

// Constructor arguments of a mixer channel strip; each builder passes the ones
// its group needs and the rest keep these defaults.
struct ChannelStripOptions {
    QString fader_png;
    bool isInput = false;
    bool isAsioOut = false;
    bool isWdmOut = false;
    bool isOutput = false;
    bool isWdmIn = false;
    bool isAsioLoopBackIn = false;
    int index = 0;
    int listIndex = 0;
    QString trackName;
    QString basicName;
    bool isMic = false;
    float* meterData = nullptr; // the group's shared array of 32 levels
    int height = 240;
    int max_value = 60;
    int min_value = -640;
};

// One mixer channel: its track name over a fader, showing the level that the
// group's shared meter array holds for its position.
class ChannelStrip : public QWidget {
    Q_OBJECT

public:
    using Options = ChannelStripOptions;

    explicit ChannelStrip(const Options& options, QWidget* parent = nullptr);

    // Reads this strip's level from the shared meter array. Virtual so that a
    // strip of another look can read its level its own way; the constructor
    // shows the first level through this class's own reading, since a derived
    // class does not exist yet while it runs.
    virtual void updateMeter();

    const Options& options() const { return options_; }
    float meterLevel() const { return meterLevel_; }

    QLabel* name_label = nullptr;
    PySlider* fader = nullptr;
    QLabel* meter_label = nullptr;

private:
    void readMeter();

    Options options_;
    float meterLevel_ = 0.0f;
};

// Builds the strips of the strip builders under the given parent; tests may
// replace it to see what a builder asked for.
using ChannelStripFactory =
    std::function<ChannelStrip*(const ChannelStripOptions&, QWidget* parent)>;
ChannelStripFactory& channelStripFactory();

} // namespace vestrel
