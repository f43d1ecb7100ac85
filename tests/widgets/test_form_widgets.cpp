/*
 * Checks that PyLineEdit, PyComboBox and PyBlank turn their options into the expected style
 * sheets, take their text, items and parent, build the blank panel's label and layout, and attach
 * drop shadows. The expected sheets are rebuilt by the helpers below and compared as whole
 * strings, so every space, tab and newline must match what the widgets produce. A few tests also
 * grab the widget into an image and read one pixel to confirm the sheet was really painted. Most
 * tests are data-driven: each `_data` slot adds rows that the slot of the same name fetches.
 */
#include "gui/widgets/py_blank/py_blank.h"
#include "gui/widgets/py_combo_box/py_combo_box.h"
#include "gui/widgets/py_line_edit/py_line_edit.h"

#include <QImage>
#include <QTest>

using namespace vestrel;

namespace {

// Rebuilds the line edit's sheet character for character. The parameter order differs from
// `set_stylesheet`'s: `set_stylesheet(12, 3, "#eeeeee", "#000000", "#1b1e23", "#21252b",
// "#ff79c6")` is expected to produce `lineEditSheet("#1b1e23", 12, 3, "#000000", "#ff79c6",
// "#eeeeee", "#21252b")`. Here `context` serves both as the selection background and as the focus
// border colour.
QString lineEditSheet(const QString& bg, int radius, int border, const QString& selection,
                      const QString& context, const QString& color, const QString& bgActive) {
    // The expected text indents some lines with a tab and others with four spaces, and the
    // comparison is exact, so both kinds are needed.
    const QString t = "\t", s = "    ";
    return "\nQLineEdit {\n" + t + "background-color: " + bg + ";\n" + t +
           "border-radius: " + QString::number(radius) + "px;\n" + t +
           "border: " + QString::number(border) + "px solid transparent;\n" + t +
           "padding-left: 10px;\n" + s + "padding-right: 10px;\n" + t +
           "selection-color: " + selection + ";\n" + t + "selection-background-color: " + context +
           ";\n" + s + "color: " + color + ";\n}\nQLineEdit:focus {\n" + t +
           "border: " + QString::number(border) + "px solid " + context + ";\n" + s +
           "background-color: " + bgActive + ";\n}\n";
}

// The combo box's sheet as the literal pieces and values joined in order.
QString comboSheet(const QStringList& values) {
    // There are nineteen literal pieces for eighteen values. The last piece, which closes the item
    // view block, has no value after it.
    const QStringList pieces = {
        "\n            QComboBox {\n                background-color: ",
        ";\n                border-radius: ",
        ";\n                font-size: ",
        "px;\n                color: ",
        ";\n                border: ",
        " solid ",
        ";\n            }\n            QComboBox:hover {\n                background-color: ",
        ";\n                color: ",
        ";\n                border: ",
        " solid ",
        ";\n            }\n            QComboBox:pressed {\n                background-color: ",
        ";\n                color: ",
        ";\n                border: ",
        " solid ",
        ";\n            }\n            QComboBox QAbstractItemView {\n                "
        "background-color: ",
        ";\n                color: ",
        ";\n                selection-background-color: ",
        ";\n                selection-color: ",
        ";\n            }\n\n        "};
    QString out;
    // Each piece is followed by the value at the same index. A missing value adds nothing, so the
    // final piece, or every piece past a short list, stands alone.
    for (int i = 0; i < pieces.size(); ++i)
        out += pieces[i] + (i < values.size() ? values[i] : QString());
    return out;
}

// Reads the items in index order, so both the order and any repeated texts show up in the
// comparison.
QStringList itemTexts(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

class TestFormWidgets : public QObject {
    Q_OBJECT
private slots:
    void lineEditDefaults();
    void lineEditTextAndPlaceholder_data();
    void lineEditTextAndPlaceholder();
    void lineEditRestyleReplacesTheSheet();
    void comboBoxSheet_data();
    void comboBoxSheet();
    void comboBoxItems_data();
    void comboBoxItems();
    void blankSheet_data();
    void blankSheet();
    void blankLabelAndLayout_data();
    void blankLabelAndLayout();
    void blankShadow();
};

void TestFormWidgets::lineEditDefaults() {
    PyLineEdit edit;
    QCOMPARE(edit.styleSheet(), lineEditSheet("#333", 8, 2, "#FFF", "#00ABE8", "#FFF", "#222"));
    QVERIFY(edit.parentWidget() == nullptr);
    edit.resize(120, 30);
    // The centre of a 120×30 edit lies well inside the 10px padding and the 2px border, so it
    // shows the background colour.
    QCOMPARE(edit.grab().toImage().pixelColor(60, 15), QColor("#333"));
}

void TestFormWidgets::lineEditTextAndPlaceholder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placeholder");
    // Empty strings are included to check that an empty text or placeholder comes back empty
    // rather than being replaced by some default.
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("text only") << "48000" << QString();
    QTest::newRow("placeholder only") << QString() << "Sample rate";
    QTest::newRow("both") << "44100"
                          << "Sample rate";
}

void TestFormWidgets::lineEditTextAndPlaceholder() {
    QFETCH(QString, text);
    QFETCH(QString, placeholder);
    PyLineEdit::Options o;
    o.text = text;
    o.place_holder_text = placeholder;
    PyLineEdit edit(o);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.placeholderText(), placeholder);
}

void TestFormWidgets::lineEditRestyleReplacesTheSheet() {
    PyLineEdit::Options o;
    o.radius = 4;
    o.border_size = 1;
    o.bg_color = "#101010";
    PyLineEdit edit(o);
    QCOMPARE(edit.styleSheet(), lineEditSheet("#101010", 4, 1, "#FFF", "#00ABE8", "#FFF", "#222"));
    // Going by the expected sheet, the arguments are radius, border, text colour, selection
    // colour, background, focused background and context colour. The call replaces the whole
    // sheet, and the grab confirms that the new background is painted.
    edit.set_stylesheet(12, 3, "#eeeeee", "#000000", "#1b1e23", "#21252b", "#ff79c6");
    QCOMPARE(edit.styleSheet(),
             lineEditSheet("#1b1e23", 12, 3, "#000000", "#ff79c6", "#eeeeee", "#21252b"));
    edit.resize(120, 30);
    QCOMPARE(edit.grab().toImage().pixelColor(60, 15), QColor("#1b1e23"));
}

void TestFormWidgets::comboBoxSheet_data() {
    QTest::addColumn<PyComboBoxOptions>("options");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("defaults") << PyComboBoxOptions()
                              << QStringList{"#31363b", "4px",     "12",      "#f0f0f0", "1px",
                                             "#31363b", "#3c4043", "#f0f0f0", "1px",     "#3c4043",
                                             "#31363b", "#f0f0f0", "1px",     "#31363b", "#31363b",
                                             "#f0f0f0", "#3c4043", "#f0f0f0"};
    PyComboBoxOptions o;
    o.bg_color = "#111";
    o.bg_color_hover = "#222";
    o.bg_color_pressed = "#333";
    o.bg_radius = "6"; // no unit: inserted as it is
    o.font_size = 9;
    o.font_color = "#a00";
    o.font_color_hover = "#b00";
    o.font_color_pressed = "#c00";
    o.border_size = "2";
    o.border_color = "#0a0";
    o.border_color_hover = "#0b0";
    o.border_color_pressed = "#0c0";
    // As in the defaults row, the item view block reuses other options: its background and text
    // come from `bg_color` and `font_color`, and its selection colours come from `bg_color_hover`
    // and `font_color_hover` (#222 and #b00 here).
    QTest::newRow("every value its own")
        << o << QStringList{"#111", "6",    "9",    "#a00", "2",    "#0a0", "#222", "#b00", "2",
                            "#0b0", "#333", "#c00", "2",    "#0c0", "#111", "#a00", "#222", "#b00"};
}

void TestFormWidgets::comboBoxSheet() {
    QFETCH(PyComboBoxOptions, options);
    QFETCH(QStringList, values);
    PyComboBox box(options);
    QCOMPARE(box.styleSheet(), comboSheet(values));
}

void TestFormWidgets::comboBoxItems_data() {
    QTest::addColumn<bool>("defaults");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    // The default-constructed options list the six sizes from 32 to 1024. The test leaves `items`
    // untouched in this row so that those defaults are what gets checked.
    QTest::newRow("default items")
        << true << QStringList() << QStringList{"32", "64", "128", "256", "512", "1024"};
    QTest::newRow("no items") << false << QStringList() << QStringList();
    // A repeated item is kept in place rather than dropped.
    QTest::newRow("repeated items")
        << false << QStringList{"a", "b", "a"} << QStringList{"a", "b", "a"};
}

void TestFormWidgets::comboBoxItems() {
    QFETCH(bool, defaults);
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    PyComboBoxOptions o;
    if (!defaults)
        o.items = items;
    QWidget parent;
    // The box is created with `new` and handed to `parent`, which deletes it when the test slot
    // returns.
    auto* box = new PyComboBox(o, &parent);
    QCOMPARE(box->parentWidget(), &parent);
    QCOMPARE(itemTexts(*box), expected);
}

void TestFormWidgets::blankSheet_data() {
    QTest::addColumn<PyBlankOptions>("options");
    QTest::addColumn<QString>("sheet");
    PyBlankOptions panel;
    panel.background_color = QString("#31363b");
    // The `background-color` entry appears only when a colour is set. The radius defaults to 2px.
    QTest::newRow("colour, default radius")
        << panel << "background-color:#31363b; border-radius:2px;";
    // Each row stores its own copy of `panel`, so changing the radius here does not affect the row
    // added above.
    panel.border_radius = 10;
    QTest::newRow("colour and radius") << panel << "background-color:#31363b; border-radius:10px;";
    QTest::newRow("no colour") << PyBlankOptions() << "border-radius:2px;";
}

void TestFormWidgets::blankSheet() {
    QFETCH(PyBlankOptions, options);
    QFETCH(QString, sheet);
    PyBlank blank(options);
    QCOMPARE(blank.styleSheet(), sheet);
    // The options are also kept as public fields on the panel, exactly as given.
    QCOMPARE(blank.background_color, options.background_color);
    QCOMPARE(blank.border_radius, options.border_radius);
}

void TestFormWidgets::blankLabelAndLayout_data() {
    QTest::addColumn<bool>("underParent");
    QTest::newRow("made apart") << false;
    QTest::newRow("made under its parent") << true;
}

void TestFormWidgets::blankLabelAndLayout() {
    QFETCH(bool, underParent);
    QWidget parent;
    PyBlank blank(PyBlankOptions(), underParent ? &parent : nullptr);
    QCOMPARE(blank.parentWidget(), underParent ? &parent : nullptr);
    // `layout_` is installed as the panel's own layout and holds the label as its only item.
    QCOMPARE(blank.layout(), blank.layout_);
    QCOMPARE(blank.layout_->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(blank.layout_->alignment(), Qt::AlignCenter);
    QCOMPARE(blank.layout_->count(), 1);
    QCOMPARE(blank.layout_->itemAt(0)->widget(), blank.label);
    QVERIFY(blank.label->text().isEmpty());
    // The width a panel made apart reports, wherever it is made; kept after
    // later resizes.
    QCOMPARE(blank.label->minimumWidth(), 640);
    blank.resize(200, 100);
    QCOMPARE(blank.label->minimumWidth(), 640);
    // Because the label's minimum width is 640, the panel's size hint cannot be narrower than
    // that.
    QVERIFY(blank.minimumSizeHint().width() >= 640);
}

void TestFormWidgets::blankShadow() {
    PyBlankOptions o;
    o.background_color = QString("#31363b");
    o.shadow_color = QColor("#00ff00");
    PyBlank blank(o);
    blank.add_shadow(false);
    QVERIFY(blank.graphicsEffect() == nullptr);
    QVERIFY(blank.shadow.isNull());

    blank.resize(300, 100);
    // The expected blur is 3.0 at width 300 and, below, 6.4 at width 640: one hundredth of the
    // width in both cases. The offset is zero, and the colour comes from `shadow_color`.
    blank.add_shadow(true);
    QCOMPARE(blank.graphicsEffect(), blank.shadow.data());
    QCOMPARE(blank.shadow->blurRadius(), 3.0);
    QCOMPARE(blank.shadow->offset(), QPointF(0, 0));
    QCOMPARE(blank.shadow->color(), QColor("#00ff00"));

    const QPointer<QGraphicsDropShadowEffect> first = blank.shadow;
    // Turning the shadow off leaves an existing effect installed on the panel.
    blank.add_shadow(false);
    QCOMPARE(blank.graphicsEffect(), first.data());

    // Clears both minimum widths so that the resize below alone sets the width the next blur is
    // taken from.
    blank.setMinimumWidth(0);
    blank.label->setMinimumWidth(0);
    blank.resize(640, 100);
    blank.add_shadow(true);
    QCOMPARE(blank.shadow->blurRadius(), 6.4);
    QCOMPARE(blank.graphicsEffect(), blank.shadow.data());
    QVERIFY(first.isNull()); // the first effect was replaced and deleted

    // Without a shadow colour the effect keeps the toolkit's own.
    PyBlank plain;
    plain.add_shadow(true);
    // Compares against a freshly made effect to get the toolkit's default shadow colour.
    QCOMPARE(plain.shadow->color(), QGraphicsDropShadowEffect().color());
}

QTEST_MAIN(TestFormWidgets)
#include "test_form_widgets.moc"
