// The left column: its form, icon, close button and tooltip label.

#include "support/fixture_files.h"
#include "support/input_events.h"
#include "support/pixels.h"
#include "support/widget_checks.h"

#include "gui/uis/columns/ui_left_column.h"
#include "gui/widgets/common/icon_tint.h"
#include "gui/widgets/common/tooltip.h"
#include "gui/widgets/py_left_column/py_icon.h"
#include "gui/widgets/py_left_column/py_left_button.h"
#include "gui/widgets/py_left_column/py_left_column.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vestrel;
using test::fixturePath;
using test::pixelName;

// Registers StyleNumber as a metatype so columnStyles_data can use it as a QTest data column.
Q_DECLARE_METATYPE(StyleNumber)

namespace {

// The values the main window gives its column, with the title size and radius
// of the case at hand.
PyLeftColumn::Options columnOptions(StyleNumber titleSize = 10, int radius = 8) {
    // The close icon also uses two_tone.svg, so the close button's pixels can be checked at the
    // same points as the other buttons.
    PyLeftColumn::Options o;
    o.text_title = "Settings Left Frame";
    o.text_title_size = titleSize;
    o.text_title_color = "#8a95aa";
    o.dark_one = "#1b1e23";
    o.bg_color = "#343b48";
    o.btn_color = "#343b48";
    o.btn_color_hover = "#3c4454";
    o.btn_color_pressed = "#2c313c";
    o.icon_path = fixturePath("navigation/two_tone.svg");
    o.icon_color = "#c3ccdf";
    o.icon_color_hover = "#dce1ec";
    o.icon_color_pressed = "#edf0f5";
    o.context_color = "#568af2";
    o.icon_close_path = fixturePath("navigation/two_tone.svg");
    o.radius = radius;
    return o;
}

// Returns owning pointers. Callers that add the column to a layout release it to the widget tree;
// callers with a null parent keep ownership until scope end.
std::unique_ptr<PyLeftColumn> makeColumn(QWidget* parent, QWidget* app_parent,
                                         StyleNumber titleSize = 10, int radius = 8) {
    return std::make_unique<PyLeftColumn>(parent, app_parent, columnOptions(titleSize, radius));
}

} // namespace

class TestLeftColumn : public QObject {
    Q_OBJECT
private slots:
    // --- left column form -------------------------------------------------
    void formTreeAndTexts();
    void formKeepsHostName();
    void formSlotsStay40High();

    // --- column icon ------------------------------------------------------
    void iconTintsToOneColourKeepingAlpha();
    void iconWithoutColourUsesConstructionColour();
    void iconMissingFileLeavesLabelEmpty();

    // --- tooltip label ----------------------------------------------------
    void tooltipStyleText_data();
    void tooltipStyleText();
    void tooltipLabelShape();
    void tooltipShadowReplaced_data();
    void tooltipShadowReplaced();

    // --- left-column button -----------------------------------------------
    void buttonLooks_data();
    void buttonLooks();
    void buttonActiveLookIgnoresPointer();
    void buttonSignalsOnLeftOnly();
    void buttonIconPlacement_data();
    void buttonIconPlacement();
    void buttonTooltipPosition_data();
    void buttonTooltipPosition();
    void buttonTooltipFollowsEnterAndLeave();
    void buttonWithoutParentsHasNoTooltip();

    // --- left column --------------------------------------------------------
    void columnTreeAndSizes_data();
    void columnTreeAndSizes();
    void columnStyles_data();
    void columnStyles();
    void columnGivesEachValueItsPlace();
    void columnRelaysCloseButton();
    void columnSwitchesPagesAndIcon();
};

// ---------------------------------------------------------------------------

void TestLeftColumn::formTreeAndTexts() {
    QFrame host;
    Ui_LeftColumn form;
    // setupUi builds the whole form onto the given host and installs main_pages_layout as its
    // layout.
    form.setupUi(&host);

    // The host started with no name, and setupUi gave it "LeftColumn". formKeepsHostName checks
    // that a name already set is left alone.
    QCOMPARE(host.objectName(), QString("LeftColumn"));
    QCOMPARE(host.windowTitle(), QString("Form"));
    QCOMPARE(host.layout(), form.main_pages_layout);
    QCOMPARE(form.main_pages_layout->objectName(), QString("main_pages_layout"));
    QCOMPARE(form.main_pages_layout->spacing(), 0);
    QCOMPARE(form.main_pages_layout->contentsMargins(), QMargins(5, 5, 5, 5));

    // Two stacked pages, with the first one current after setup.
    QCOMPARE(form.menus->count(), 2);
    QCOMPARE(form.menus->widget(0), form.menu_1);
    QCOMPARE(form.menus->widget(1), form.menu_2);
    QCOMPARE(form.menus->currentWidget(), form.menu_1);

    // Page 1: three slots then the label; page 2: one slot then two labels.
    QCOMPARE(form.verticalLayout->count(), 4);
    QCOMPARE(form.verticalLayout->itemAt(0)->widget(), form.btn_1_widget);
    QCOMPARE(form.verticalLayout->itemAt(2)->widget(), form.btn_3_widget);
    QCOMPARE(form.verticalLayout->itemAt(3)->widget(), form.label_1);
    QCOMPARE(form.verticalLayout_2->count(), 3);
    QCOMPARE(form.verticalLayout_2->itemAt(0)->widget(), form.btn_4_widget);
    QCOMPARE(form.verticalLayout_2->itemAt(1)->widget(), form.label_2);
    QCOMPARE(form.verticalLayout_2->itemAt(2)->widget(), form.label_3);
    // Spacing 5 inside page 1, and 5-px margins on page 2, as on the outer layout.
    QCOMPARE(form.verticalLayout->spacing(), 5);
    QCOMPARE(form.verticalLayout_2->contentsMargins(), QMargins(5, 5, 5, 5));

    QCOMPARE(form.label_1->text(), QString("Menu 1 - Left Menu"));
    QCOMPARE(form.label_2->text(), QString("Menu 2 - Left Menu"));
    const QString example(
        "This is just an example menu.\nAdd Qt Widgets or your custom widgets here.");
    QCOMPARE(form.label_3->text(), example);
    // Each label's point size and its "font-size" style sheet state the same size.
    QCOMPARE(form.label_1->font().pointSize(), 16);
    QCOMPARE(form.label_2->font().pointSize(), 16);
    QCOMPARE(form.label_3->font().pointSize(), 9);
    QCOMPARE(form.label_1->styleSheet(), QString("font-size: 16pt"));
    QCOMPARE(form.label_3->styleSheet(), QString("font-size: 9pt"));
    QCOMPARE(form.label_2->alignment(), Qt::AlignCenter);
    QVERIFY(form.label_3->wordWrap());
    QVERIFY(!form.label_1->wordWrap());

    // retranslateUi runs with page 2 current. It must reset the texts and the title but keep the
    // current page.
    form.menus->setCurrentWidget(form.menu_2);
    form.retranslateUi(&host);
    QCOMPARE(form.label_3->text(), example);
    QCOMPARE(host.windowTitle(), QString("Form"));
    QCOMPARE(form.menus->currentWidget(), form.menu_2);
}

void TestLeftColumn::formKeepsHostName() {
    QFrame host;
    host.setObjectName("content");
    Ui_LeftColumn form;
    form.setupUi(&host);
    QCOMPARE(host.objectName(), QString("content"));
}

void TestLeftColumn::formSlotsStay40High() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* host = new QFrame();
    layout->addWidget(host);
    Ui_LeftColumn form;
    form.setupUi(host);
    // A width of 240 gives each slot 240 - 10 - 10 = 220 px, once the outer and inner 5-px margins
    // on both sides are taken off.
    window.resize(240, 900);
    window.show();
    QCoreApplication::processEvents();

    for (QWidget* slot : {form.btn_1_widget, form.btn_2_widget, form.btn_3_widget}) {
        QCOMPARE(slot->height(), 40);
        // Page width less the form's and the page's 5-px margins.
        QCOMPARE(slot->width(), 240 - 10 - 10);
        // The slots are empty placeholders with no child items.
        QCOMPARE(slot->layout()->count(), 0);
    }
    // geometry().bottom() is y + height - 1, so the extra - 1 turns it into the row just past slot
    // 1. The gap then equals the layout spacing of 5.
    QCOMPARE(form.btn_2_widget->y() - form.btn_1_widget->geometry().bottom() - 1, 5);
    // The line feed keeps the example text on at least two lines.
    form.menus->setCurrentWidget(form.menu_2);
    QCoreApplication::processEvents();
    QCOMPARE(form.btn_4_widget->height(), 40);
    // The word-wrapped label is at least two font lines tall.
    QVERIFY(form.label_3->height() >= 2 * form.label_3->fontMetrics().height());
}

// ---------------------------------------------------------------------------

void TestLeftColumn::iconTintsToOneColourKeepingAlpha() {
    QWidget window;
    window.setStyleSheet("background: #000000;");
    // Created with new and reparented to window so the window deletes it. The reference only
    // shortens the later uses.
    auto& icon = *new PyIcon(fixturePath("navigation/two_tone.svg"), "#123456");
    icon.setParent(&window);
    // The inner label's pixmap holds the tinted 20x20 image that the checks read.
    const QImage image = icon.icon->pixmap().toImage();
    QCOMPARE(image.size(), QSize(20, 20));
    // The red and the green half come out in the one tint, the empty half stays empty.
    QCOMPARE(image.pixelColor(3, 3), QColor("#123456"));
    QCOMPARE(image.pixelColor(15, 3), QColor("#123456"));
    QCOMPARE(image.pixelColor(3, 15).alpha(), 0);
    QCOMPARE(image.pixelColor(15, 15).alpha(), 0);
    QCOMPARE(icon.icon->alignment(), Qt::AlignCenter);

    // What is seen: the widget is as large as the icon and shows it at its origin.
    icon.adjustSize();
    QCOMPARE(icon.size(), QSize(20, 20));
    QCOMPARE(pixelName(&window, 3, 3), QString("#123456"));
    // The window's black style sheet shows through the icon's empty lower half.
    QCOMPARE(pixelName(&window, 3, 15), QString("#000000"));
}

void TestLeftColumn::iconWithoutColourUsesConstructionColour() {
    PyIcon icon(fixturePath("navigation/two_tone.svg"), "#123456");
    // An explicit colour tints this icon only. A later set_icon without a colour goes back to the
    // constructor's #123456, not to the last colour given.
    icon.set_icon(fixturePath("navigation/two_tone.svg"), QString("#ff00ff"));
    QCOMPARE(icon.icon->pixmap().toImage().pixelColor(3, 3), QColor("#ff00ff"));
    icon.set_icon(fixturePath("navigation/half_square.svg"));
    QCOMPARE(icon.icon->pixmap().toImage().pixelColor(3, 3), QColor("#123456"));
}

void TestLeftColumn::iconMissingFileLeavesLabelEmpty() {
    // An unreadable path leaves a null pixmap. A later valid set_icon must still load and tint the
    // icon.
    PyIcon icon(fixturePath("navigation/no_such_icon.svg"), "#123456");
    QVERIFY(icon.icon->pixmap().isNull());
    icon.set_icon(fixturePath("navigation/two_tone.svg"));
    QCOMPARE(icon.icon->pixmap().toImage().pixelColor(15, 3), QColor("#123456"));
}

// ---------------------------------------------------------------------------

void TestLeftColumn::tooltipStyleText_data() {
    QTest::addColumn<int>("accent");
    QTest::addColumn<QString>("accentLine");
    // Shared ending. For the accent rows, the accent border line comes just before it.
    const QString tail = "        font: 800 9pt \"Segoe UI\";\n    }\n    ";
    QTest::newRow("left") << int(ToolTip::Accent::Left)
                          << "        border-left: 3px solid #568af2;\n" + tail;
    QTest::newRow("right") << int(ToolTip::Accent::Right)
                           << "        border-right: 3px solid #568af2;\n" + tail;
    // The plain variant has no border-left or border-right line at all.
    QTest::newRow("plain") << int(ToolTip::Accent::None) << tail;
}

void TestLeftColumn::tooltipStyleText() {
    QFETCH(int, accent);
    QFETCH(QString, accentLine);
    // The expected text includes the exact spaces, tabs and line breaks, because the whole sheet
    // is compared as a string.
    const QString head = " \n"
                         "    QLabel {\t\t\n"
                         "        background-color: #1b1e23;\t\n"
                         "        color: #8a95aa;\n"
                         "        padding-left: 10px;\n"
                         "        padding-right: 10px;\n"
                         "        border-radius: 17px;\n"
                         "        border: 0px solid transparent;\n";
    const auto variant = ToolTip::Accent(accent);
    // The free function and the label's own style sheet must produce the same text for the same
    // colours.
    QCOMPARE(tooltipStyleSheet(variant, "#1b1e23", "#568af2", "#8a95aa"), head + accentLine);

    QWidget host;
    // Plain labels use the four-argument constructor without an accent colour; accented ones pass
    // the accent colour and the side.
    ToolTip* label = variant == ToolTip::Accent::None
                         ? new ToolTip(&host, "Hide", "#1b1e23", "#8a95aa")
                         : new ToolTip(&host, "Hide", "#1b1e23", "#568af2", "#8a95aa", variant);
    QCOMPARE(label->styleSheet(), head + accentLine);
    QCOMPARE(label->objectName(), QString("label_tooltip"));
    QCOMPARE(label->parentWidget(), &host);
    QCOMPARE(label->text(), QString("Hide"));
}

void TestLeftColumn::tooltipLabelShape() {
    QWidget host;
    auto* plain = new ToolTip(&host, "", "#1b1e23", "#8a95aa");
    auto* accent = new ToolTip(&host, "", "#1b1e23", "#568af2", "#8a95aa", ToolTip::Accent::Left);
    auto* worded = new ToolTip(&host, "Show menu", "#1b1e23", "#8a95aa");
    // Empty text: the smallest pill; the accent border adds its 3 px.
    QCOMPARE(plain->height(), 34);
    // The 3-px accent border widens the label by 3 and leaves its height alone.
    QCOMPARE(accent->size(), plain->size() + QSize(3, 0));
    // The 20 px is the 10-px left padding plus the 10-px right padding.
    QVERIFY(worded->width() >= 20 + worded->fontMetrics().horizontalAdvance("Show menu"));
    QCOMPARE(worded->height(), 34);

    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(worded->graphicsEffect());
    QVERIFY(shadow);
    // The label's shadow member points at the effect it installed: blur 30, no offset, black at
    // alpha 80.
    QCOMPARE(shadow, worded->shadow);
    QCOMPARE(shadow->blurRadius(), 30.0);
    QCOMPARE(shadow->offset(), QPointF(0, 0));
    QCOMPARE(shadow->color(), QColor(0, 0, 0, 80));
}

// Another effect (or none) in place of the shadow deletes it: the label lets go
// of it and still shows, moves and hides as its owner asks.
void TestLeftColumn::tooltipShadowReplaced_data() {
    QTest::addColumn<bool>("another");
    QTest::newRow("another effect") << true;
    QTest::newRow("no effect") << false;
}

void TestLeftColumn::tooltipShadowReplaced() {
    QFETCH(bool, another);
    test::HostWindow host;
    host.show();
    auto* label =
        new ToolTip(host.central, "Hide", "#1b1e23", "#568af2", "#8a95aa", ToolTip::Accent::Right);
    label->hide();
    // Opacity 1.0 draws the label unchanged, so the pixel checks below hold in both rows.
    QGraphicsOpacityEffect* other = another ? new QGraphicsOpacityEffect : nullptr;
    if (other)
        other->setOpacity(1.0); // draws the label as it is
    // Qt deletes a widget's previous graphics effect when a new one (or null) is set. The label's
    // shadow member must then read null, which the next check confirms.
    label->setGraphicsEffect(other);
    QVERIFY(!label->shadow);

    // Inside the pill's left end, clear of the text.
    const QPoint inside(5, 17);
    // The ground colour is sampled before the label shows, so later checks can tell a repaint from
    // leftover label pixels.
    const QString ground = pixelName(host.central, 100 + inside.x(), 120 + inside.y());
    QVERIFY(ground != "#1b1e23");
    label->move(100, 120);
    label->show();
    QCOMPARE(pixelName(host.central, 100 + inside.x(), 120 + inside.y()), QString("#1b1e23"));
    label->move(200, 40);
    QCOMPARE(pixelName(host.central, 200 + inside.x(), 40 + inside.y()), QString("#1b1e23"));
    // After the move, the old spot is repainted with the ground, and the label paints at its new
    // place.
    QCOMPARE(pixelName(host.central, 100 + inside.x(), 120 + inside.y()), ground);
    label->hide();
    // Hiding restores the ground. Throughout, the replacement effect stays in place and the shadow
    // member stays null.
    QCOMPARE(pixelName(host.central, 200 + inside.x(), 40 + inside.y()), ground);
    QCOMPARE(label->graphicsEffect(), other);
    QVERIFY(!label->shadow);
}

// ---------------------------------------------------------------------------

void TestLeftColumn::buttonLooks_data() {
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("iconColour");
    using E = QEvent;
    QTest::newRow("normal") << QList<int>{} << "#343b48"
                            << "#c3ccdf";
    QTest::newRow("hover") << QList<int>{E::Enter} << "#3c4454"
                           << "#dce1ec";
    QTest::newRow("pressed") << QList<int>{E::Enter, E::MouseButtonPress} << "#2c313c"
                             << "#edf0f5";
    QTest::newRow("released") << QList<int>{E::Enter, E::MouseButtonPress, E::MouseButtonRelease}
                              << "#3c4454"
                              << "#dce1ec";
    QTest::newRow("left") << QList<int>{E::Enter, E::MouseButtonPress, E::MouseButtonRelease,
                                        E::Leave}
                          << "#343b48"
                          << "#c3ccdf";
    // The other mouse buttons change nothing.
    QTest::newRow("right press") << QList<int>{E::Enter, -E::MouseButtonPress} << "#3c4454"
                                 << "#dce1ec";
}

void TestLeftColumn::buttonLooks() {
    QFETCH(QList<int>, events);
    QFETCH(QString, background);
    QFETCH(QString, iconColour);
    PyLeftButton::Options o;
    o.icon_path = fixturePath("navigation/two_tone.svg");
    // A null parent means no tooltip host, so these checks cover only the button's own painting.
    PyLeftButton button(nullptr, o);
    test::play(&button, events);
    // The icon (20x20, its lower half empty) sits at (5, 5) on the 30x30 button.
    QCOMPARE(pixelName(&button, 15, 20), background);
    QCOMPARE(pixelName(&button, 8, 8), iconColour);
    QCOMPARE(pixelName(&button, 20, 8), iconColour);
    // Whatever the events, the button never reports itself as down.
    QVERIFY(!button.isDown());
}

void TestLeftColumn::buttonActiveLookIgnoresPointer() {
    PyLeftButton::Options o;
    o.icon_path = fixturePath("navigation/two_tone.svg");
    o.is_active = true;
    PyLeftButton button(nullptr, o);
    QVERIFY(button.is_active());
    // The active look uses the pressed background and the context colour for the icon. Entering
    // and pressing change neither.
    QCOMPARE(pixelName(&button, 15, 20), QString("#2c313c"));
    QCOMPARE(pixelName(&button, 8, 8), QString("#568af2"));
    test::enter(&button);
    test::mouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(pixelName(&button, 15, 20), QString("#2c313c"));
    QCOMPARE(pixelName(&button, 8, 8), QString("#568af2"));
    test::mouse(&button, QEvent::MouseButtonRelease, Qt::LeftButton);
    // Cleared while the pointer rests on it: the hover colours show.
    button.set_active(false);
    QCOMPARE(pixelName(&button, 15, 20), QString("#3c4454"));
    QCOMPARE(pixelName(&button, 8, 8), QString("#dce1ec"));
}

void TestLeftColumn::buttonSignalsOnLeftOnly() {
    PyLeftButton button(nullptr);
    // A middle press must not take focus.
    test::mouse(&button, QEvent::MouseButtonPress, Qt::MiddleButton);
    QVERIFY(!button.hasFocus());
    test::checkLeftButtonSignals(&button);
}

void TestLeftColumn::buttonIconPlacement_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // A 20x20 icon starts at (5, 5); a 40x40 one overflows by 5 px on each side.
    QTest::newRow("20 on 30") << "half_square.svg" << QPoint(5, 5) << QPoint(4, 5);
    // big_square covers the whole button, so no point outside it exists. The x of -1 tells the
    // test to skip that check.
    QTest::newRow("40 on 30") << "big_square.svg" << QPoint(0, 15) << QPoint(-1, -1);
}

void TestLeftColumn::buttonIconPlacement() {
    QFETCH(QString, icon);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    PyLeftButton::Options o;
    o.icon_color = "#ff0000";
    o.radius = 0;
    PyLeftButton button(nullptr, o);
    button.set_icon(fixturePath("navigation/" + icon));
    QCOMPARE(pixelName(&button, inside.x(), inside.y()), QString("#ff0000"));
    // Negative x marks a row whose icon leaves no uncovered pixel.
    if (outside.x() >= 0)
        QCOMPARE(pixelName(&button, outside.x(), outside.y()), QString("#343b48"));
    // A missing icon leaves the background alone.
    button.set_icon(fixturePath("navigation/missing.svg"));
    // A missing file clears the icon, and the background shows where the icon was.
    QCOMPARE(pixelName(&button, inside.x(), inside.y()), QString("#343b48"));
}

void TestLeftColumn::buttonTooltipPosition_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<int>("topMargin");
    QTest::addColumn<QPoint>("expected");
    // x = origin.x + buttonWidth - labelWidth + 5, y = origin.y + topMargin: 100 + 30 - 61 + 5 =
    // 74 and 20 + 36 = 56. The label's right edge ends 5 px past the button's.
    QTest::newRow("30 px button") << QPoint(100, 20) << 61 << 30 << 36 << QPoint(74, 56);
    QTest::newRow("label narrower") << QPoint(0, 0) << 20 << 30 << 36 << QPoint(15, 36);
    // Negative origins pass through unclamped: -10 + 40 - 80 + 5 = -45, and -5 + 46 = 41.
    QTest::newRow("negative origin") << QPoint(-10, -5) << 80 << 40 << 46 << QPoint(-45, 41);
}

void TestLeftColumn::buttonTooltipPosition() {
    QFETCH(QPoint, origin);
    QFETCH(int, labelWidth);
    QFETCH(int, buttonWidth);
    QFETCH(int, topMargin);
    QFETCH(QPoint, expected);
    QCOMPARE(tooltipBelowRightEdge(origin, labelWidth, buttonWidth, topMargin), expected);
}

void TestLeftColumn::buttonTooltipFollowsEnterAndLeave() {
    test::HostWindow host;
    PyLeftButton::Options o;
    o.app_parent = host.central;
    o.tooltip_text = "Hide";
    // The parent is the whole window, while app_parent is the central widget that holds the label.
    auto* button = new PyLeftButton(&host.window, o);
    host.layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
    host.layout->addStretch();
    host.show();

    ToolTip* label = button->tooltip();
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), host.central);
    QVERIFY(label->isHidden());

    test::enter(button);
    QVERIFY(label->isVisible());
    const QRect b = button->geometry();
    // Right edge 5 px past the button's, top 6 px below its bottom.
    QCOMPARE(label->geometry().right(), b.right() + 5);
    QCOMPARE(label->y(), b.bottom() + 1 + 6);

    test::mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    test::mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    QVERIFY(label->isVisible());
    test::leave(button);
    QVERIFY(label->isHidden());
}

void TestLeftColumn::buttonWithoutParentsHasNoTooltip() {
    test::HostWindow host;
    host.show();
    // No reference widget; then no tooltip host.
    PyLeftButton::Options withHost;
    withHost.app_parent = host.central;
    withHost.tooltip_text = "Hide";
    // noParent has a tooltip host but no parent widget; noAppParent has a parent but no tooltip
    // host.
    PyLeftButton noParent(nullptr, withHost);
    PyLeftButton::Options noHost;
    noHost.tooltip_text = "Hide";
    PyLeftButton noAppParent(&host.window, noHost);

    for (PyLeftButton* button : {&noParent, &noAppParent}) {
        test::enter(button);
        // With either one missing, entering leaves the label hidden but the hover background still
        // paints.
        QVERIFY(button->tooltip()->isHidden());
        QCOMPARE(pixelName(button, 15, 20), QString("#3c4454"));
        // move_tooltip is also called with a parent missing; the test only needs it to return.
        button->move_tooltip();
        test::leave(button);
    }
    // The label without a host hangs on the button, hidden, and goes with it.
    QCOMPARE(noAppParent.tooltip()->parentWidget(), &noAppParent);
    QPointer<ToolTip> orphan;
    {
        PyLeftButton button(&host.window, noHost);
        orphan = button.tooltip();
    }
    QVERIFY(orphan.isNull());
}

// ---------------------------------------------------------------------------

void TestLeftColumn::columnTreeAndSizes_data() {
    QTest::addColumn<double>("titleSize");
    QTest::newRow("8 pt") << 8.0;
    QTest::newRow("10 pt") << 10.0;
    QTest::newRow("28 pt") << 28.0;
}

void TestLeftColumn::columnTreeAndSizes() {
    QFETCH(double, titleSize);
    test::HostWindow host;
    auto column = makeColumn(&host.window, host.central, titleSize);
    PyLeftColumn* c = column.get();
    // The column is released to the layout, and c stays as a raw pointer into the window's widget
    // tree.
    host.layout->addWidget(column.release());
    host.show();

    // The title row is 47 high. Its background frame sits inset 5 px at each side and 3 px at the
    // top, so it is 47 - 3 - 3 = 41 high.
    QCOMPARE(c->title_frame->height(), 47);
    QCOMPARE(c->title_frame->width(), c->width());
    QCOMPARE(c->icon_frame->size(), QSize(30, 30));
    QCOMPARE(c->btn_frame->size(), QSize(30, 30));
    QCOMPARE(c->title_bg_frame->geometry(), QRect(5, 3, c->width() - 10, 41));
    // Icon frame and button frame at the ends of the row, the title between.
    QCOMPARE(c->icon_frame->x(), 5);
    QCOMPARE(c->btn_frame->geometry().right(), c->title_bg_frame->width() - 1 - 5);
    // Title label x = 5 (frame margin) + 30 (icon frame) + 3 (spacing) = 38.
    QCOMPARE(c->title_label->x(), 5 + 30 + 3);
    // Between the title label and the close button frame there is the same 3-px spacing.
    QCOMPARE(c->btn_frame->x() - c->title_label->geometry().right() - 1, 3);

    QCOMPARE(c->btn_close->parentWidget(), c->btn_frame);
    QCOMPARE(c->btn_close->geometry(), QRect(0, 0, 30, 30));
    QCOMPARE(c->btn_close->objectName(), QString("btn_close_left_column"));
    QCOMPARE(c->title_bg_frame->objectName(), QString("title_bg_frame"));
    QCOMPARE(c->title_label->objectName(), QString("title_label"));
    QCOMPARE(c->title_label->text(), QString("Settings Left Frame"));
    QCOMPARE(c->content_frame->objectName(), QString("LeftColumn"));
    QCOMPARE(c->content_frame->styleSheet(), QString("background: none"));
    // The content area starts right under the 47-px title row and reaches the column's bottom.
    QCOMPARE(c->content_frame->geometry().top(), 47);
    QCOMPARE(c->content_frame->geometry().bottom(), c->height() - 1);
    QCOMPARE(c->menus->menus->parentWidget(), c->content_frame);
    QCOMPARE(c->menus->menus->currentWidget(), c->menus->menu_1);

    // The close button's tooltip lives in the app parent and says "Hide".
    QCOMPARE(c->btn_close->tooltip()->parentWidget(), host.central);
    QCOMPARE(c->btn_close->tooltip()->text(), QString("Hide"));
    // The close button's tooltip uses the right-side accent in the context colour.
    QVERIFY(c->btn_close->tooltip()->styleSheet().contains("border-right: 3px solid #568af2;"));
}

void TestLeftColumn::columnStyles_data() {
    QTest::addColumn<StyleNumber>("titleSize");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("sizeText");
    // The title size is printed as given: 9.1 without a long binary expansion, and a 10.0 given as
    // a double keeps its ".0".
    QTest::newRow("defaults") << StyleNumber(10) << 8 << "font-size: 10pt;";
    QTest::newRow("radius 12, 10.5 pt") << StyleNumber(10.5) << 12 << "font-size: 10.5pt;";
    QTest::newRow("9.1 pt, no binary tail") << StyleNumber(9.1) << 8 << "font-size: 9.1pt;";
    // A size given with decimals keeps them, as in the window's own font sheet.
    QTest::newRow("whole double") << StyleNumber(10.0) << 8 << "font-size: 10.0pt;";
}

void TestLeftColumn::columnStyles() {
    QFETCH(StyleNumber, titleSize);
    QFETCH(int, radius);
    QFETCH(QString, sizeText);
    auto c = makeColumn(nullptr, nullptr, titleSize, radius);
    const QString bg = c->title_bg_frame->styleSheet();
    QVERIFY(bg.contains("#title_bg_frame {"));
    QVERIFY(bg.contains("background-color: #343b48;"));
    // QVERIFY2 prints the whole sheet on failure, so a mismatch can be read directly.
    QVERIFY2(bg.contains(QString("border-radius: %1px;").arg(radius)), qPrintable(bg));
    const QString label = c->title_label->styleSheet();
    QVERIFY(label.contains("#title_label {"));
    QVERIFY2(label.contains(sizeText), qPrintable(label));
    QVERIFY(label.contains("color: #8a95aa;"));
    QVERIFY(label.contains("padding-bottom: 2px;"));
    QVERIFY(label.contains("background: none;"));
    // The exact text is compared, whitespace included, so any change in layout or order fails.
    QCOMPARE(bg, QString("\n        #title_bg_frame {\n"
                         "            background-color: #343b48;\n"
                         "            border-radius: %1px;\n"
                         "        }\n        ")
                     .arg(radius));
    QCOMPARE(label, "\n        #title_label {\n            " + sizeText +
                        "\n            color: #8a95aa;\n"
                        "            padding-bottom: 2px;\n"
                        "            background: none;\n"
                        "        }\n        ");

    // The close button keeps its own 6-px radius whatever the column's.
    QFrame frame;
    frame.setStyleSheet("background: none;");
    PyLeftButton::Options o;
    o.icon_path = fixturePath("navigation/two_tone.svg");
    o.radius = 6;
    // Reference buttons with radius 6 and 8, parented to the frame so it deletes them.
    auto* six = new PyLeftButton(nullptr, o);
    six->setParent(&frame);
    o.radius = 8;
    auto* eight = new PyLeftButton(nullptr, o);
    eight->setParent(&frame);
    const QImage face = c->btn_close->grab().toImage();
    // The close button paints pixel for pixel like the radius-6 button and unlike the radius-8
    // one, even though the column's radius here is 8 or 12.
    QCOMPARE(face, six->grab().toImage());
    QVERIFY(face != eight->grab().toImage());

    // A new title text keeps the style.
    c->title_label->setText("Info tab");
    // Changing the title text keeps the label's style sheet unchanged.
    QCOMPARE(c->title_label->styleSheet(), label);
}

// Many of the column's values are colours: each one distinct shows where it
// lands, so two swapped values cannot pass unseen.
void TestLeftColumn::columnGivesEachValueItsPlace() {
    // Every colour is distinct, so each check below names exactly one option.
    PyLeftColumn::Options o;
    o.text_title = "Info tab";
    o.text_title_color = "#a01010";
    o.dark_one = "#10a010";
    o.bg_color = "#1010a0";
    o.btn_color = "#a0a010";
    o.btn_color_hover = "#a010a0";
    o.btn_color_pressed = "#10a0a0";
    o.icon_path = fixturePath("navigation/big_square.svg");
    o.icon_color = "#f05050";
    o.icon_color_hover = "#50f050";
    o.icon_color_pressed = "#5050f0";
    o.context_color = "#f0f050";
    o.icon_close_path = fixturePath("navigation/two_tone.svg");
    PyLeftColumn c(nullptr, nullptr, o);

    QCOMPARE(c.title_label->text(), QString("Info tab"));
    QVERIFY(c.title_label->styleSheet().contains("color: #a01010;"));
    QVERIFY(c.title_bg_frame->styleSheet().contains("background-color: #1010a0;"));
    const QImage icon = c.icon->icon->pixmap().toImage();
    // big_square is kept at its 40x40 size in the title icon, tinted with icon_color.
    QCOMPARE(icon.size(), QSize(40, 40));
    QCOMPARE(icon.pixelColor(30, 30), QColor("#f05050"));

    // The close button: the 20-px icon at (5, 5), its lower half empty.
    PyLeftButton* b = c.btn_close;
    // Normal, hover and pressed each pick the matching btn_color and icon_color option. Active
    // then switches the icon to context_color.
    QCOMPARE(pixelName(b, 15, 20), QString("#a0a010"));
    QCOMPARE(pixelName(b, 8, 8), QString("#f05050"));
    test::enter(b);
    QCOMPARE(pixelName(b, 15, 20), QString("#a010a0"));
    QCOMPARE(pixelName(b, 8, 8), QString("#50f050"));
    test::mouse(b, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(pixelName(b, 15, 20), QString("#10a0a0"));
    QCOMPARE(pixelName(b, 8, 8), QString("#5050f0"));
    test::mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
    b->set_active(true);
    QCOMPARE(pixelName(b, 8, 8), QString("#f0f050"));

    // The tooltip takes dark_one as its background, context_color as its right accent and
    // text_title_color as its text colour.
    QCOMPARE(b->tooltip()->styleSheet(),
             tooltipStyleSheet(ToolTip::Accent::Right, "#10a010", "#f0f050", "#a01010"));
}

void TestLeftColumn::columnRelaysCloseButton() {
    test::HostWindow host;
    auto column = makeColumn(&host.window, host.central);
    PyLeftColumn* c = column.get();
    host.layout->addWidget(column.release());
    host.show();

    QList<QObject*> seenInside;
    QList<QString> names;
    // The lambda records sender() while the slot runs, which is the only time it is set.
    auto record = [&] {
        seenInside << c->sender();
        names << (c->sender() ? c->sender()->objectName() : QString());
    };
    // A direct connection runs the lambda inside the emit, so sender() names the object that
    // emitted.
    connect(c, &PyLeftColumn::clicked, this, record, Qt::DirectConnection);
    connect(c, &PyLeftColumn::released, this, record, Qt::DirectConnection);
    QSignalSpy clicked(c, &PyLeftColumn::clicked);
    QSignalSpy released(c, &PyLeftColumn::released);

    // Outside any slot, sender() is null; the same check after the clicks confirms nothing is left
    // set.
    QVERIFY(c->sender() == nullptr);
    test::mouse(c->btn_close, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(released.count(), 0);
    // The relayed signals carry the close button itself as their argument.
    QCOMPARE(clicked.at(0).at(0).value<QPushButton*>(), c->btn_close);
    test::mouse(c->btn_close, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).value<QPushButton*>(), c->btn_close);

    // Both relays come from btn_close, seen by name as well as by pointer.
    QCOMPARE(seenInside, (QList<QObject*>{c->btn_close, c->btn_close}));
    QCOMPARE(names, (QList<QString>{"btn_close_left_column", "btn_close_left_column"}));
    QVERIFY(c->sender() == nullptr);

    // Other mouse buttons reach nobody.
    test::mouse(c->btn_close, QEvent::MouseButtonPress, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
}

void TestLeftColumn::columnSwitchesPagesAndIcon() {
    auto c = makeColumn(nullptr, nullptr);
    const QImage before = c->icon->icon->pixmap().toImage();
    // At start, the title icon is two_tone.svg tinted in the column's icon colour.
    QCOMPARE(before.pixelColor(15, 3), QColor("#c3ccdf"));
    const QString bgStyle = c->title_bg_frame->styleSheet();

    // Switching the page leaves the title background's style sheet unchanged.
    c->menus->menus->setCurrentWidget(c->menus->menu_2);
    QCOMPARE(c->menus->menus->currentIndex(), 1);
    QCOMPARE(c->title_bg_frame->styleSheet(), bgStyle);

    // A new icon given by path alone takes the column's icon colour.
    c->icon->set_icon(fixturePath("navigation/half_square.svg"));
    const QImage after = c->icon->icon->pixmap().toImage();
    QCOMPARE(after.pixelColor(15, 3), QColor("#c3ccdf"));
    // The new icon's empty lower half stays transparent after tinting.
    QCOMPARE(after.pixelColor(15, 15).alpha(), 0);
}

QTEST_MAIN(TestLeftColumn)
#include "test_left_column.moc"
