// The project's own channel strip: what a strip builder hands it shows up, and
// its level follows the group's shared meter array.

#include "gui/uis/windows/main_window/GLOBAL.h"
#include "gui/uis/windows/main_window/channel_strip.h"
#include "gui/widgets/py_slider/py_slider.h"
#include "support/moved_widgets.h"

#include <QLabel>
#include <QSlider>
#include <QtTest>

#include <memory>

using namespace vestrel;

class TestChannelStrip : public QObject {
    Q_OBJECT

private slots:
    void optionsShowUp();
    void partsMadeUnderTheStrip();
    void levelFollowsSharedArray_data();
    void levelFollowsSharedArray();
    void firstLevelShownAtConstruction();
    void defaultFactoryBuildsWithTheOptions();
};

void TestChannelStrip::optionsShowUp() {
    ChannelStripOptions options;
    options.fader_png = QStringLiteral("image/fader_3.png");
    options.isOutput = true;
    options.index = 9;
    options.listIndex = 1;
    options.trackName = QStringLiteral("OUT 2");
    options.basicName = QStringLiteral("Main");
    options.height = 200;
    options.max_value = 6;
    options.min_value = -80;
    ChannelStrip strip(options);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));

    QCOMPARE(strip.height(), 200);
    QCOMPARE(strip.name_label->text(), QStringLiteral("OUT 2"));
    QVERIFY(strip.name_label->isVisible());
    QCOMPARE(strip.name_label->toolTip(), QStringLiteral("Main"));
    QCOMPARE(strip.fader->slider->minimum(), -80);
    QCOMPARE(strip.fader->slider->maximum(), 6);
    QVERIFY(strip.fader->slider->styleSheet().contains("border-image:url(image/fader_3.png);"));
    QCOMPARE(strip.options().index, 9);
    QVERIFY(strip.options().isOutput);
    // The name sits above the fader.
    QVERIFY(strip.name_label->geometry().bottom() <= strip.fader->geometry().top());
}

void TestChannelStrip::partsMadeUnderTheStrip() {
    test::MovedWidgets moves;
    QWidget parent;
    auto* strip = new ChannelStrip(ChannelStripOptions(), &parent);
    QCOMPARE(strip->parentWidget(), &parent);
    QVERIFY(!moves.moved(strip));
    const QList<QWidget*> parts = {strip->name_label, strip->fader, strip->meter_label};
    for (QWidget* part : parts) {
        QCOMPARE(part->parentWidget(), strip);
        QVERIFY2(!moves.moved(part), part->metaObject()->className());
    }
}

void TestChannelStrip::levelFollowsSharedArray_data() {
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<bool>("reads");
    QTest::newRow("first slot") << 0 << true;
    QTest::newRow("last slot") << MAX_CHANNELS - 1 << true;
    QTest::newRow("beyond the array") << MAX_CHANNELS << false;
    QTest::newRow("negative") << -1 << false;
}

void TestChannelStrip::levelFollowsSharedArray() {
    QFETCH(int, listIndex);
    QFETCH(bool, reads);
    float levels[MAX_CHANNELS] = {};
    ChannelStripOptions options;
    options.listIndex = listIndex;
    options.meterData = levels;
    ChannelStrip strip(options);
    QCOMPARE(strip.meterLevel(), 0.0f);

    for (float& level : levels)
        level = -12.5f;
    QCOMPARE(strip.meterLevel(), 0.0f); // read only when asked
    strip.updateMeter();
    QCOMPARE(strip.meterLevel(), reads ? -12.5f : 0.0f);
    // A strip without a slot in the array shows no level at all.
    QCOMPARE(strip.meter_label->text(), reads ? QStringLiteral("-12.5") : QString());
}

namespace {
// A strip of another look, which reads its level its own way.
class OtherLookStrip : public ChannelStrip {
public:
    using ChannelStrip::ChannelStrip;
    void updateMeter() override {
        ++ownReadings;
        meter_label->setText(QStringLiteral("other"));
    }
    int ownReadings = 0;
};
} // namespace

// A new strip shows the level the array already holds, read by the strip's
// own reading; the look of a derived class is what the later refreshes use.
void TestChannelStrip::firstLevelShownAtConstruction() {
    float levels[MAX_CHANNELS] = {};
    levels[2] = -6.5f;
    ChannelStripOptions options;
    options.listIndex = 2;
    options.meterData = levels;

    OtherLookStrip strip(options);
    QCOMPARE(strip.meterLevel(), -6.5f);
    QCOMPARE(strip.meter_label->text(), QStringLiteral("-6.5"));
    QCOMPARE(strip.ownReadings, 0);

    ChannelStrip& asBuilt = strip; // as the meter refresh sees it
    asBuilt.updateMeter();
    QCOMPARE(strip.ownReadings, 1);
    QCOMPARE(strip.meter_label->text(), QStringLiteral("other"));
}

void TestChannelStrip::defaultFactoryBuildsWithTheOptions() {
    ChannelStripOptions options;
    options.trackName = QStringLiteral("IN 1");
    options.meterData = G_METER_DATA.INPUT_METER;
    QWidget parent;
    ChannelStrip* strip = channelStripFactory()(options, &parent);
    QVERIFY(strip);
    QCOMPARE(strip->name_label->text(), QStringLiteral("IN 1"));
    QCOMPARE(strip->options().meterData, G_METER_DATA.INPUT_METER);
    QCOMPARE(strip->parentWidget(), &parent);
}

QTEST_MAIN(TestChannelStrip)
#include "test_channel_strip.moc"
