/*
 * Checks the table widget's style sheet. The default sheet is compared with a fixture, a later
 * set_stylesheet call must fully replace both an earlier call and the constructor's options, and
 * the sheet must really paint, as seen from the viewport's centre pixel.
 */
#include "gui/widgets/py_table_widget/py_table_widget.h"

#include <QFile>
#include <QImage>
#include <QtTest>

#include "support/fixture_files.h"

using vestrel::PyTableWidget;

namespace test = vestrel::test;

namespace {

// Background of the empty viewport, away from the rounded corners.
QColor viewportColor(PyTableWidget& t) {
    // grab renders the widget into a pixmap without showing it on screen.
    const QImage img = t.grab().toImage();
    return QColor(img.pixel(t.width() / 2, t.height() / 2));
}

} // namespace

class TestPyTableWidget : public QObject {
    Q_OBJECT

private slots:
    void defaultSheet();
    void secondSheetReplacesTheFirst();
    void sheetTakesEffect();
};

void TestPyTableWidget::defaultSheet() {
    const QString expected = test::fixtureText("widgets/table_default.qss");
    QVERIFY(!expected.isEmpty());
    PyTableWidget t;
    QCOMPARE(t.styleSheet(), expected);
    QVERIFY(!t.parentWidget());
    QCOMPARE(t.rowCount(), 0);
    QCOMPARE(t.columnCount(), 0);
    // The end buttons' default is a colour that Qt accepts.
    const PyTableWidget::Options o;
    // Checked on the options struct itself, since its colour is not compared with the fixture.
    QVERIFY(QColor::isValidColorName(o.scroll_bar_btn_color));
}

void TestPyTableWidget::secondSheetReplacesTheFirst() {
    PyTableWidget::Options first;
    first.radius = 12;
    first.bg_color = "#abcdef";
    PyTableWidget t(first);
    // Every colour is #000000, so the check below can prove that none of this call survives.
    t.set_stylesheet(5, "#000000", "#000000", "#000000", "#000000", "#000000", "#000000", "#000000",
                     "#000000", "#000000", "#000000");
    // Argument order: header colours before the selection colour.
    t.set_stylesheet(3, "#010203", "#102030", "#111111", "#222222", "#333333", "#444444", "#555555",
                     "#666666", "#777777", "#888888");
    QCOMPARE(t.styleSheet(), test::fixtureText("widgets/table_second.qss"));
    QVERIFY(!t.styleSheet().contains("#000000"));
    QVERIFY(!t.styleSheet().contains("#abcdef"));
}

void TestPyTableWidget::sheetTakesEffect() {
    PyTableWidget::Options o;
    o.bg_color = "#102030";
    PyTableWidget t(o);
    t.resize(200, 150);
    QCOMPARE(viewportColor(t), QColor("#102030"));
    t.set_stylesheet(8, "#FFF", "#603010", "#333", "#444", "#FFF", "#555", "#555", "#FFF", "#333",
                     "#00ABE8");
    // The second colour argument is the one that paints the viewport background.
    QCOMPARE(viewportColor(t), QColor("#603010"));
}

QTEST_MAIN(TestPyTableWidget)
#include "test_py_table_widget.moc"
