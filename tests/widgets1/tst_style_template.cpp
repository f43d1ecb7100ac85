/*
 * Tests fillStyleTemplate and styleValueText. Placeholders of the form {_name} are replaced by the
 * text of their values and doubled braces become single ones. A malformed template or a missing
 * value throws std::invalid_argument.
 */
#include "gui/core/style_template.h"

#include <QTest>

#include <stdexcept>

using namespace vestrel;

class TestStyleTemplate : public QObject {
    Q_OBJECT
private slots:
    void fills();
    void numberTexts_data();
    void numberTexts();
    void rejectsBrokenTemplates_data();
    void rejectsBrokenTemplates();
};

void TestStyleTemplate::fills() {
    // Doubled braces are literal, a placeholder may repeat, values are not re-read.
    QCOMPARE(fillStyleTemplate("A {{ b: {_x}px; c: {_y}; d: {_x}; }}",
                               {{"_x", 12}, {"_y", QString("{_x}")}}),
             QString("A { b: 12px; c: {_x}; d: 12; }"));
    // 0.01 * 640 is not exactly 6.4 in binary, yet prints as 6.4.
    QCOMPARE(fillStyleTemplate("{_r}|{_c}|{_n}", {{"_r", 0.01 * 640}, {"_c", "#fff"}, {"_n", -3}}),
             QString("6.4|#fff|-3"));
    QCOMPARE(fillStyleTemplate("", {}), QString());
}

void TestStyleTemplate::numberTexts_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("int") << QVariant(12) << "12";
    QTest::newRow("negative int") << QVariant(-80) << "-80";
    QTest::newRow("double with a binary tail") << QVariant(0.01 * 640) << "6.4";
    // A whole double keeps ".0", unlike an int.
    QTest::newRow("whole double") << QVariant(100.0) << "100.0";
    QTest::newRow("large whole double") << QVariant(1e15) << "1000000000000000.0";
    QTest::newRow("small double") << QVariant(0.0001) << "0.0001";
    // Exponent form starts below 1e-4 and at 1e16, with at least two exponent digits and an
    // explicit sign.
    QTest::newRow("tiny double") << QVariant(1e-5) << "1e-05";
    QTest::newRow("huge double") << QVariant(1e16) << "1e+16";
    // The shortest text that reads back as the same double, here 16 digits.
    QTest::newRow("third") << QVariant(1.0 / 3) << "0.3333333333333333";
    QTest::newRow("text") << QVariant(QString("#00ABE8")) << "#00ABE8";
}

void TestStyleTemplate::numberTexts() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(styleValueText(value), text);
}

void TestStyleTemplate::rejectsBrokenTemplates_data() {
    QTest::addColumn<QString>("tmpl");
    QTest::newRow("missing value") << "a {_missing} b";
    QTest::newRow("unclosed placeholder") << "a {_x";
    QTest::newRow("single closing brace") << "a } b";
}

void TestStyleTemplate::rejectsBrokenTemplates() {
    QFETCH(QString, tmpl);
    // Every row gets only _x, so a placeholder with any other name counts as missing.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fillStyleTemplate(tmpl, {{"_x", 1}}));
}

QTEST_MAIN(TestStyleTemplate)
#include "tst_style_template.moc"
