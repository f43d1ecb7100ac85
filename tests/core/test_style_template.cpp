/*
 * Checks styleValueText, which turns a QVariant into the text placed in a style sheet, and
 * fillStyleTemplate, which replaces {_name} placeholders from a name-to-value map. In the
 * template, doubled braces stand for single literal ones. Templates it refuses make it throw
 * std::invalid_argument.
 */
#include "gui/core/style_template.h"

#include <QTest>

#include <stdexcept>

using namespace vestrel;

class TestStyleTemplate : public QObject {
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
    void filling_data();
    void filling();
    void refusedTemplates_data();
    void refusedTemplates();
};

void TestStyleTemplate::numberTexts_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Doubles get the shortest text that reads back: whole values keep ".0", 1e15 stays plain, and
    // 1e16 and 1e-5 switch to exponent form with a sign and two digits. StyleNumber keeps an int
    // apart from a whole double, so 9 gives "9" but 9.0 gives "9.0". Strings pass through
    // unchanged.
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

// Every sheet of the program goes through this one filler.
void TestStyleTemplate::filling_data() {
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("filled");
    // Traced with the map in filling(): "{{{_a}}}" reads "{{" as "{", then "{_a}" as 8, then "}}"
    // as "}", giving "{8}". The inserted "{_a}}" from _braces is copied as is and not scanned
    // again. An unused _b, _braces or _empty is no error.
    QTest::newRow("placeholders by name, in any order") << "a: {_b}; b: {_a};"
                                                        << "a: #b; b: 8;";
    QTest::newRow("doubled braces are literal ones") << "#x {{ color: {_b}; }}"
                                                     << "#x { color: #b; }";
    QTest::newRow("a placeholder inside doubled braces") << "{{{_a}}}"
                                                         << "{8}";
    QTest::newRow("placeholders side by side") << "{_a}{_b}{_a}"
                                               << "8#b8";
    QTest::newRow("the same placeholder twice") << "{_a}px {_a}px"
                                                << "8px 8px";
    QTest::newRow("a value with braces is not filled again") << "x{_braces}y"
                                                             << "x{_a}}y";
    QTest::newRow("a value left unused") << "plain"
                                         << "plain";
    QTest::newRow("empty value") << "[{_empty}]"
                                 << "[]";
    QTest::newRow("white space and tabs kept") << " \n\t{_a}\t \n "
                                               << " \n\t8\t \n ";
}

void TestStyleTemplate::filling() {
    QFETCH(QString, tmpl);
    QFETCH(QString, filled);
    // _empty maps to an empty QString, so its placeholder disappears.
    QCOMPARE(fillStyleTemplate(tmpl, {{"_a", 8},
                                      {"_b", QString("#b")},
                                      {"_braces", QString("{_a}}")},
                                      {"_empty", QString()}}),
             filled);
}

void TestStyleTemplate::refusedTemplates_data() {
    QTest::addColumn<QString>("tmpl");
    // The refusals: a name missing from the map, a single "}", a CSS rule's braces written singly,
    // and an opening "{" never closed.
    QTest::newRow("unknown placeholder") << "color: {_c};";
    QTest::newRow("single closing brace") << "width: {_a}px; }";
    QTest::newRow("braces of a rule not doubled") << "#x { color: red; }";
    QTest::newRow("unmatched opening brace") << "color: {_a";
}

void TestStyleTemplate::refusedTemplates() {
    QFETCH(QString, tmpl);
    // Each of them throws even though _a is in the map.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fillStyleTemplate(tmpl, {{"_a", 8}}));
}

QTEST_MAIN(TestStyleTemplate)
#include "test_style_template.moc"
