/*
 * Exercises the PyMeter level meter through Qt Test. Levels fed to set_value drive the held peaks,
 * the displayed levels (averaged or raw) and the per-channel buffers. The free function
 * meterLayout turns a meter and a size into scale marks, bars, peak lines and texts, and the tests
 * compare those by coordinates. Data-driven slots pair an X_data method that adds named rows with
 * a method X that fetches one row per run. Several checks read or set public fields directly, and
 * painting is checked by sampling pixels of a grabbed image.
 */
#include "gui/widgets/py_meter/py_meter.h"

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QtTest>

#include <limits>

#include "support/pixels.h"
#include "support/widget_checks.h"

using vestrel::MeterLayout;
using vestrel::PyMeter;

// Registers QList<QRect> with Qt's meta-type system, so it can serve as a QTest data column type
// or be held in a QVariant.
Q_DECLARE_METATYPE(QList<QRect>)

namespace test = vestrel::test;

namespace {

// Plain default options; scaleLayoutOfDefaultMono shows they lay out one bar and one text, a mono
// meter.
PyMeter::Options mono() {
    return PyMeter::Options();
}

// Defaults with isStereo set, which adds a right bar, a right peak line and a second text row.
PyMeter::Options stereo() {
    PyMeter::Options o;
    o.isStereo = true;
    return o;
}

} // namespace

// Qt Test runs each private slot as a test case, and a slot named X_data fills the table of rows
// that slot X then runs once per row.
class TestPyMeter : public QObject {
    Q_OBJECT

private slots:
    void construction();
    void peakHold_data();
    void peakHold();
    void displayedLevels_data();
    void displayedLevels();
    void firstStereoCallAdoptsBothPeaks();
    void monoLeavesTheRightChannelAlone();
    void rawBuffersStayBounded();
    void doubleClickResets();
    void valueText_data();
    void valueText();
    void scaleLayoutOfDefaultMono();
    void barAndPeakLayout_data();
    void barAndPeakLayout();
    void stereoLayout();
    void layoutWithoutScaleOrBars_data();
    void layoutWithoutScaleOrBars();
    void paintedMeter();
    void shadow();
};

void TestPyMeter::construction() {
    PyMeter m;
    QCOMPARE(m.objectName(), QString("Meter"));
    QVERIFY(m.styleSheet().startsWith("\n            #Meter{\n"));
    QCOMPARE(
        m.styleSheet(),
        QString::fromUtf8("\n"
                          "            #Meter{\n"
                          "                /*背景采用渐变色*/\n"
                          "            background-color: qlineargradient(spread:pad, x1:0, y1:0, "
                          "x2:0.1, y2:0.1, stop:0 rgba(30, 30, 30, 80), stop:1 rgba(60, 60, 60, "
                          "80));\n"
                          "            border-radius: 3px;\n"
                          "            border: 1px solid qlineargradient(spread:pad, x1:0, y1:0, "
                          "x2:0.2, y2:0.2, stop:0 rgba(200, 200, 200, 80), stop:1 rgba(0, 0, 0, "
                          "120));\n"
                          "            }\n"
                          "        "));
    QVERIFY(!m.parentWidget());
    // The first levels become the peaks.
    QCOMPARE(m.leftPeekCount, 4000);
    // These are the start values: a peak count of 4000 and a left peak of 0. The 'first call
    // adopts' row of peakHold shows that a first lower level still replaces this 0.
    QCOMPARE(m.peek_leftValue, 0.0);
    // The gradient keeps the height the meter had when it was made.
    const QPointF stop = m.gradient.finalStop();
    // Resizing to 30x200 and grabbing, which runs paintEvent, leaves the gradient's end point
    // where the constructor put it.
    m.resize(30, 200);
    m.grab();
    QCOMPARE(m.gradient.finalStop(), stop);
    QCOMPARE(stop, QPointF(0, 480 - 10));
}

void TestPyMeter::peakHold_data() {
    QTest::addColumn<int>("clipKeepTimes");
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<QList<double>>("peaks"); // held left peak after each call

    // Ten lower calls, as many as the hold length in the first row.
    QList<double> tenLow(10, -400);
    QTest::newRow("held through ten calls, falls on the eleventh")
        << 10 << (QList<double>{-100} + tenLow + QList<double>{-400})
        << (QList<double>{-100} + QList<double>(10, -100) + QList<double>{-400});
    // An equal level counts as a call without a higher level.
    QTest::newRow("equal level does not restart the hold")
        << 10 << (QList<double>{-100} + QList<double>(10, -100) + QList<double>{-400})
        << (QList<double>(11, -100) + QList<double>{-400});
    QTest::newRow("higher level takes over at once")
        << 10 << QList<double>{-400, -300, -100} << QList<double>{-400, -300, -100};
    // The first call replaces the initial 0 peak even though -500 is lower; the next call's -550
    // is then held under -500.
    QTest::newRow("first call adopts a level below the initial peak")
        << 10 << QList<double>{-500, -550} << QList<double>{-500, -500};
    // With clipKeepTimes 0 the peak follows every level, falling as well as rising.
    QTest::newRow("no hold") << 0 << QList<double>{-100, -200, -300}
                             << QList<double>{-100, -200, -300};
}

void TestPyMeter::peakHold() {
    QFETCH(int, clipKeepTimes);
    QFETCH(QList<double>, levels);
    QFETCH(QList<double>, peaks);
    PyMeter::Options o;
    o.clipKeepTimes = clipKeepTimes;
    PyMeter m(o);
    for (int i = 0; i < levels.size(); ++i) {
        m.set_value(levels[i], 0);
        QCOMPARE(m.peek_leftValue, peaks[i]);
        // The first layout text shows the held peak, not the current level, in meterValueText's
        // format.
        QCOMPARE(meterLayout(m, QSize(30, 200)).texts.at(0).text,
                 vestrel::meterValueText(peaks[i]));
    }
}

void TestPyMeter::displayedLevels_data() {
    QTest::addColumn<bool>("isRMS");
    QTest::addColumn<int>("level_rms_times");
    QTest::addColumn<QList<double>>("levels");
    QTest::addColumn<QList<double>>("shown"); // displayed left level after each call

    // Trace with length 2: calls one and two only fill the buffer and the level stays at its start
    // value of -600. Call three shows (-310 + -301) / 2 = -305.5, so the oldest level, -300, has
    // already been dropped.
    QTest::newRow("average of two, from the third call")
        << true << 2 << QList<double>{-300, -310, -301} << QList<double>{-600, -600, -305.5};
    // Length 3: the fourth call averages -300, -300 and -600 to -400, and the fifth averages -300,
    // -600 and -600 to -500.
    QTest::newRow("average of three") << true << 3 << QList<double>{-300, -300, -300, -600, -600}
                                      << QList<double>{-600, -600, -600, -400, -500};
    // Length 1 still waits one call; from the second call on, each level shows as it arrives.
    QTest::newRow("average of one")
        << true << 1 << QList<double>{-300, -310} << QList<double>{-600, -310};
    // Zero would divide by zero: it averages over one level instead.
    QTest::newRow("length zero averages one level")
        << true << 0 << QList<double>{-300, -310} << QList<double>{-600, -310};
    // With isRMS false each level is copied straight through, and the length plays no part in what
    // is shown.
    QTest::newRow("raw levels as they come")
        << false << 2 << QList<double>{-300, -310, -301} << QList<double>{-300, -310, -301};
}

void TestPyMeter::displayedLevels() {
    QFETCH(bool, isRMS);
    QFETCH(int, level_rms_times);
    QFETCH(QList<double>, levels);
    QFETCH(QList<double>, shown);
    PyMeter::Options o;
    o.isRMS = isRMS;
    o.level_rms_times = level_rms_times;
    PyMeter m(o);
    for (int i = 0; i < levels.size(); ++i) {
        // The right level stays at -100; only the left channel is checked.
        m.set_value(levels[i], -100);
        QCOMPARE(m.leftValue, shown[i]);
        // Checked for every row, not just the zero-length one.
        QVERIFY(std::isfinite(m.leftValue));
    }
}

void TestPyMeter::firstStereoCallAdoptsBothPeaks() {
    PyMeter m(stereo());
    // This first call also sets both peak counts to 0, down from their start value of 4000.
    m.set_value(-200, -300);
    QCOMPARE(m.peek_leftValue, -200.0);
    QCOMPARE(m.peek_rightValue, -300.0);
    QCOMPARE(m.leftPeekCount, 0);
    QCOMPARE(m.rightPeekCount, 0);
    m.set_value(-210, -320);
    m.set_value(-230, -340);
    // Both channels average their own levels.
    QCOMPARE(m.leftValue, -220.0);
    QCOMPARE(m.rightValue, -330.0);
    const MeterLayout lay = meterLayout(m, QSize(30, 200));
    QCOMPARE(lay.texts.size(), std::size_t(2));
    // The texts show the held peaks, -200 and -300 tenths, divided by ten.
    QCOMPARE(lay.texts[0].text, QString("-20.0"));
    QCOMPARE(lay.texts[1].text, QString("-30.0"));
}

void TestPyMeter::monoLeavesTheRightChannelAlone() {
    PyMeter averaged(mono());
    for (double v : {-100.0, -200.0, -300.0})
        averaged.set_value(v, v - 50);
    // In averaged mono mode the right channel keeps all its start values: level -600, an empty
    // buffer, peak 0 and count 4000.
    QCOMPARE(averaged.rightValue, -600.0);
    QVERIFY(averaged.rightValue_vector.empty());
    QCOMPARE(averaged.peek_rightValue, 0.0);
    QCOMPARE(averaged.rightPeekCount, 4000);

    PyMeter::Options o;
    o.isRMS = false;
    PyMeter raw(o);
    raw.set_value(-100, -250);
    // With isRMS false the right level is still copied over, -250 here, yet nothing is pushed into
    // its buffer.
    QCOMPARE(raw.rightValue, -250.0);
    QVERIFY(raw.rightValue_vector.empty());
}

void TestPyMeter::rawBuffersStayBounded() {
    PyMeter::Options o = stereo();
    o.isRMS = false;
    o.level_rms_times = 3;
    PyMeter m(o);
    // Fifty calls against a bound of 3, checked after every call rather than only at the end.
    for (int i = 0; i < 50; ++i) {
        m.set_value(-i, -2 * i);
        QVERIFY(m.leftValue_vector.size() <= 3);
        QVERIFY(m.rightValue_vector.size() <= 3);
    }
    // The buffer keeps the last three levels, oldest first: calls 47, 48 and 49 gave -47, -48 and
    // -49.
    QCOMPARE(m.leftValue_vector, (std::deque<double>{-47, -48, -49}));
}

void TestPyMeter::doubleClickResets() {
    PyMeter m(stereo());
    m.resize(30, 200);
    for (double v : {-100.0, -120.0, -140.0})
        m.set_value(v, v);
    // The left double-click resets both channels' levels and peaks and empties both buffers.
    QTest::mouseDClick(&m, Qt::LeftButton);
    QCOMPARE(m.leftValue, -900.0);
    QCOMPARE(m.rightValue, -900.0);
    QCOMPARE(m.peek_leftValue, -900.0);
    QCOMPARE(m.peek_rightValue, -900.0);
    QVERIFY(m.leftValue_vector.empty());
    QVERIFY(m.rightValue_vector.empty());

    // Bars of height 0 on the baseline, peak marks there too, text -90.0.
    MeterLayout lay = meterLayout(m, m.size());
    QCOMPARE(lay.left->rect.height(), 0);
    // The stereo baseline is 180, the 200-pixel height minus two 10-pixel text rows; -900 lies
    // below the -600 minimum, so the peaks land on the baseline.
    QCOMPARE(lay.left->peak.y1(), 180);
    QCOMPARE(lay.right->peak.y1(), 180);
    QCOMPARE(lay.texts[0].text, QString("-90.0"));
    QCOMPARE(lay.texts[1].text, QString("-90.0"));

    // The displayed levels wait for a full buffer; the peaks adopt the first
    // levels, even one below the reset value.
    m.set_value(-950, -400);
    QCOMPARE(m.peek_leftValue, -950.0);
    QCOMPARE(m.peek_rightValue, -400.0);
    m.set_value(-300, -300);
    // After two calls the buffer is full, but the level still shows the reset -900.
    QCOMPARE(m.leftValue, -900.0);
    m.set_value(-300, -300);
    // The third call shows the average of the second and third levels, (-300 + -300) / 2, on both
    // channels.
    QCOMPARE(m.leftValue, -300.0);
    QCOMPARE(m.rightValue, -300.0);
}

void TestPyMeter::valueText_data() {
    // The input is in tenths; the text divides it by ten and keeps one decimal.
    QTest::addColumn<double>("tenths");
    QTest::addColumn<QString>("text");
    QTest::newRow("-123") << -123.0 << "-12.3";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("reset") << -900.0 << "-90.0";
    QTest::newRow("half rounds to even, down") << -122.5 << "-12.2";
    QTest::newRow("half rounds to even, up") << -127.5 << "-12.8";
    QTest::newRow("positive") << 55.0 << "5.5";
    // The -305.5 stereo average from displayedLevels shows as -30.6.
    QTest::newRow("average") << -305.5 << "-30.6";
    // Levels far beyond the scale still get their whole text.
    QTest::newRow("huge peak")
        << 1e63 << "100000000000000003502199685943161173046080317798311825604870144.0";
    QTest::newRow("largest level")
        << -std::numeric_limits<double>::max()
        << QString(
               "-1797693134862315758041281975685038859390023501179414117675456278918011145363966"
               "44853619288305177042633935372685103635187590438437370702292699562517687521668833"
               "97940628862983287625967246810352023792017211936260189893797509826303293149283469"
               "713429932049693599732425511693654044437030940398714664210204414967808.0");
}

void TestPyMeter::valueText() {
    QFETCH(double, tenths);
    QFETCH(QString, text);
    QCOMPARE(vestrel::meterValueText(tenths), text);
}

void TestPyMeter::scaleLayoutOfDefaultMono() {
    PyMeter m(mono());
    const MeterLayout lay = meterLayout(m, QSize(30, 200));
    // Seven steps: the 600 tenths from the -600 minimum up to 0, split into 8 dB steps of 80
    // tenths, give 7.5, which is cut to 7.
    QCOMPARE(lay.meterStep, std::optional<int>(7));
    // The marks are 27 pixels apart, which matches the 190-pixel scale height (200 minus one
    // 10-pixel text row) divided by 7 and truncated.
    const QList<int> ys{0, 27, 54, 81, 108, 135, 162};
    const QStringList labels{"0", "-8", "-16", "-24", "-32", "-40", "-48"};
    QCOMPARE(lay.scale.size(), std::size_t(7));
    for (int i = 0; i < 7; ++i) {
        const auto& mark = lay.scale[i];
        QCOMPARE(mark.label, labels[i]);
        QCOMPARE(mark.leftTick, QLine(0, ys[i], 3, ys[i]));
        QCOMPARE(mark.rightTick, QLine(26, ys[i], 30, ys[i]));
        // Only the 0 label differs in rect and font size; each lower label's rect starts at its
        // own tick's y.
        if (i == 0) {
            QCOMPARE(mark.labelRect, QRect(12, 0, 6, 10));
            QCOMPARE(mark.fontSize, 6);
        } else {
            QCOMPARE(mark.labelRect, QRect(7, ys[i], 15, 10));
            QCOMPARE(mark.fontSize, 5);
        }
    }
    // The bar lies between the tick ends, from x 8 to 22, and stands on y 190 just above the text
    // row.
    QCOMPARE(lay.left->rect.x(), 8);
    QCOMPARE(lay.left->rect.y(), 190);
    QCOMPARE(lay.left->rect.width(), 14);
    // A new meter's peak (0) is at the top of the scale.
    QCOMPARE(lay.left->peak, QLine(8, 0, 22, 0));
    QVERIFY(!lay.right);
    QCOMPARE(lay.texts.size(), std::size_t(1));
    QCOMPARE(lay.texts[0].rect, QRect(0, 190, 30, 10));
    QCOMPARE(lay.texts[0].text, QString("0.0"));
}

void TestPyMeter::barAndPeakLayout_data() {
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("peak");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("peakY");
    // S = 190 over a range of 600.
    QTest::newRow("middle") << -300.0 << -100.0 << -95 << 31;
    QTest::newRow("at minimum") << -600.0 << -600.0 << 0 << 190;
    // Below the minimum counts as one tenth above it: -190/600 truncates to 0.
    QTest::newRow("below minimum") << -700.0 << -700.0 << 0 << 190;
    // Above the maximum the bar is clamped to the full 190 pixels and the peak line to the top.
    QTest::newRow("above maximum") << 50.0 << 50.0 << -190 << 0;
    // -560 gives a bar of 190 × 40 / 600 = 12.67, cut to 12, and a peak at 190 × 560 / 600 =
    // 177.33, cut to 177.
    QTest::newRow("truncated toward zero") << -560.0 << -560.0 << -12 << 177;
}

void TestPyMeter::barAndPeakLayout() {
    QFETCH(double, level);
    QFETCH(double, peak);
    QFETCH(int, barHeight);
    QFETCH(int, peakY);
    PyMeter m(mono());
    // The fields are set directly so the layout sees exactly these values; set_value would average
    // the level and hold the peak.
    m.leftValue = level;
    m.peek_leftValue = peak;
    const MeterLayout lay = meterLayout(m, QSize(30, 200));
    QCOMPARE(lay.left->rect.height(), barHeight);
    QCOMPARE(lay.left->peak, QLine(8, peakY, 22, peakY));
    // The text shows the peak unclamped.
    QCOMPARE(lay.texts[0].text, vestrel::meterValueText(peak));
}

void TestPyMeter::stereoLayout() {
    PyMeter m(stereo());
    m.leftValue = -300;
    m.rightValue = -150;
    m.peek_leftValue = -300;
    m.peek_rightValue = -150;
    const MeterLayout lay = meterLayout(m, QSize(30, 200));
    // Ticks are still spaced over H - th, the bars stand on H - 2 th.
    QCOMPARE(lay.scale[1].leftTick.y1(), 27);
    // The stereo bars are 6 wide at x 7 and 16 and stand on 180. -300 gives 180 × 300 / 600 = 90
    // and -150 gives 180 × 450 / 600 = 135, both as negative heights.
    QCOMPARE(lay.left->rect, QRect(7, 180, 6, -90));
    QCOMPARE(lay.right->rect, QRect(16, 180, 6, -135));
    // The peaks use the same 180-pixel span: -300 lands at y 90 and -150 at y 45.
    QCOMPARE(lay.left->peak, QLine(7, 90, 13, 90));
    QCOMPARE(lay.right->peak, QLine(16, 45, 22, 45));
    QCOMPARE(lay.texts.size(), std::size_t(2));
    // The left text takes the row at 180 and the right text the row at 190.
    QCOMPARE(lay.texts[0].rect, QRect(0, 180, 30, 10));
    QCOMPARE(lay.texts[1].rect, QRect(0, 190, 30, 10));
    QCOMPARE(lay.texts[1].text, QString("-15.0"));

    // With the texts off, the baseline stays at 180 and does not move down into the freed rows.
    m.enable_text = false;
    const MeterLayout noText = meterLayout(m, QSize(30, 200));
    QVERIFY(noText.texts.empty());
    QCOMPARE(noText.left->rect.y(), 180);
}

void TestPyMeter::layoutWithoutScaleOrBars_data() {
    QTest::addColumn<bool>("enable_bg");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<int>("meter_dB");
    QTest::addColumn<bool>("isStereo");
    // The expected meterStep: empty when no scale is laid out, and 0 when the scale is shorter
    // than one step.
    QTest::addColumn<std::optional<int>>("steps");
    QTest::addColumn<bool>("bars");

    QTest::newRow("no background, no scale")
        << false << -600.0 << 0.0 << 8 << false << std::optional<int>() << true;
    // A scale from -60 to 0 is shorter than one 80-tenth step, so the count is 0.
    QTest::newRow("less than one step")
        << true << -60.0 << 0.0 << 8 << false << std::optional<int>(0) << true;
    // With meter_dB at 0 there is no step size, and no step count is produced.
    QTest::newRow("zero dB per step draws no scale")
        << true << -600.0 << 0.0 << 0 << false << std::optional<int>() << true;
    // With min and max both at -600 the step count still comes out 7, but a range of 0 lays out no
    // bar.
    QTest::newRow("empty range draws no bar")
        << true << -600.0 << -600.0 << 8 << false << std::optional<int>(7) << false;
    QTest::newRow("empty range in stereo draws no bars")
        << true << -600.0 << -600.0 << 8 << true << std::optional<int>(7) << false;
}

void TestPyMeter::layoutWithoutScaleOrBars() {
    QFETCH(bool, enable_bg);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(int, meter_dB);
    QFETCH(bool, isStereo);
    QFETCH(std::optional<int>, steps);
    QFETCH(bool, bars);
    PyMeter::Options o;
    o.enable_bg = enable_bg;
    o.min_leftValue = o.min_rightValue = min;
    o.max_leftValue = o.max_rightValue = max;
    o.meter_dB = meter_dB;
    o.isStereo = isStereo;
    PyMeter m(o);
    m.set_value(-300, -300);
    const MeterLayout lay = meterLayout(m, QSize(30, 200));
    QCOMPARE(lay.meterStep, steps);
    // A step count of 0 must come with no scale marks.
    QVERIFY(lay.scale.empty() || steps.value_or(0) > 0);
    QCOMPARE(bool(lay.left), bars);
    QCOMPARE(bool(lay.right), bars && isStereo);
    // Every row still lays out one text per channel.
    QCOMPARE(lay.texts.size(), std::size_t(isStereo ? 2 : 1));

    // Painting such a meter must work and leave the painter ended.
    m.resize(30, 200);
    const QImage img = m.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(!m.paint.isActive());
}

void TestPyMeter::paintedMeter() {
    PyMeter::Options o;
    // Raw levels, so the bar shows -400 at once instead of waiting for an average.
    o.isRMS = false;
    PyMeter m(o);
    m.resize(30, 200);
    m.set_value(-300, 0);
    m.set_value(-400, 0); // peak held at -300, bar at -400
    QImage img = m.grab().toImage();
    const QColor bg("#44475a");
    // (15, 45) lies above both the bar and the peak mark.
    QVERIFY(test::near(img.pixel(15, 45), bg));
    // Inside the bar: the gradient's lower colours, teal.
    const QColor bar(img.pixel(15, 150));
    QVERIFY2(bar.red() < 20 && bar.green() > 100 && bar.blue() > 100, qPrintable(bar.name()));
    // Above the bar (it reaches y = 190 - 126 = 64) but below the peak mark.
    QVERIFY(test::near(img.pixel(15, 80), bg));
    // The peak mark, 3 pixels thick at y = 95.
    const QColor peak(img.pixel(15, 95));
    QVERIFY2(!test::near(peak.rgb(), bg, 20) && peak.red() < 40, qPrintable(peak.name()));
    // The scale left its fields as it draws them.
    QCOMPARE(m.meter_step, 7);
    QCOMPARE(m.font_size, 5);

    // After a reset the bar is gone.
    QTest::mouseDClick(&m, Qt::LeftButton);
    img = m.grab().toImage();
    // The reset level of -900 is below the minimum, so no bar covers (15, 150) any more.
    QVERIFY(test::near(img.pixel(15, 150), bg));
}

void TestPyMeter::shadow() {
    PyMeter m;
    // Delegates to the shared shadow helper with the meter's expected values, 12 and a translucent
    // cyan.
    test::checkShadow(m, 12, QColor(0, 220, 220, 220));
}

QTEST_MAIN(TestPyMeter)
#include "test_py_meter.moc"
