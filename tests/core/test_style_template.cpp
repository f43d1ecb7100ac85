#include "gui/core/style_template.h"

#include <QTest>

using namespace vestrel;

class TestStyleTemplate : public QObject {
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
};

void TestStyleTemplate::numberTexts_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("int") << QVariant(12) << "12";
    QTest::newRow("negative int") << QVariant(-80) << "-80";
    QTest::newRow("double with a binary tail") << QVariant(0.01 * 640) << "6.4";
    QTest::newRow("whole double") << QVariant(100.0) << "100.0";
    QTest::newRow("large whole double") << QVariant(1e15) << "1000000000000000.0";
    QTest::newRow("small double") << QVariant(0.0001) << "0.0001";
    QTest::newRow("tiny double") << QVariant(1e-5) << "1e-05";
    QTest::newRow("huge double") << QVariant(1e16) << "1e+16";
    QTest::newRow("third") << QVariant(1.0 / 3) << "0.3333333333333333";
    QTest::newRow("font size 9.1") << StyleNumber(9.1).value() << "9.1";
    QTest::newRow("font size 9.0") << StyleNumber(9.0).value() << "9.0";
    QTest::newRow("font size 9") << StyleNumber(9).value() << "9";
    QTest::newRow("text") << QVariant(QString("#00ABE8")) << "#00ABE8";
}

void TestStyleTemplate::numberTexts() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(styleValueText(value), text);
}

QTEST_MAIN(TestStyleTemplate)
#include "test_style_template.moc"
