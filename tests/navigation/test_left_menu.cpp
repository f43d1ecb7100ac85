// The left menu: its buttons, dividers, toggle animation and selection marks.

#include "support/drive_time.h"
#include "support/fixture_files.h"
#include "support/input_events.h"
#include "support/pixels.h"
#include "support/widget_checks.h"

#include "gui/core/functions.h"
#include "gui/widgets/common/icon_tint.h"
#include "gui/widgets/py_left_menu/py_div.h"
#include "gui/widgets/py_left_menu/py_left_menu.h"
#include "gui/widgets/py_left_menu/py_left_menu_button.h"

#include <QFrame>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace vestrel;
using py_left_menu::PyDiv;
using test::finish;
using test::fixturePath;
using test::pixelName;

namespace {

// A frame as wide as its minimum width, as the window's menu frame is.
class MenuFrame : public QFrame {
public:
    // With a Fixed horizontal policy the layout gives the frame its size hint's width, but never
    // less than its minimum width. Both hints here are zero, so the minimum width alone decides
    // the frame's width, and the menu's own hints cannot widen it. Animating minimumWidth
    // therefore resizes the frame step by step.
    MenuFrame() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); }
    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// Builds button options from a fixture icon under navigation/, defaulting to two_tone.svg. It also
// sets the active-menu icon from the source tree and the tooltip text "Home". Tests change single
// fields of the returned copy before building a button.
PyLeftMenuButton::Options buttonOptions(const char* icon = "two_tone.svg") {
    PyLeftMenuButton::Options o;
    o.icon_path = fixturePath(QStringLiteral("navigation/") + icon);
    o.icon_active_menu =
        QStringLiteral(VESTREL_SOURCE_DIR "/data/gui/core/gui/images/svg_icons/active_menu.svg");
    o.tooltip_text = "Home";
    return o;
}

// Whether some pixel of the area comes close to the colour (text is antialiased).
bool shows(const QImage& image, const QRect& area, const QColor& colour) {
    // Scans the area inclusively, row by row, and returns on the first close pixel. Closeness is
    // the sum of the absolute channel differences, which must be under 60. A pixel off by 19 in
    // each channel sums to 57 and counts; off by 20 it sums to 60 and does not. An empty area
    // returns false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                    qAbs(c.blue() - colour.blue()) <
                60)
                return true;
        }
    return false;
}

// Lists one entry per layout item: "div" for a PyDiv, otherwise the widget's object name. Every
// item is expected to hold a widget. The toggle button has no object name, so it shows up as "".
QStringList layoutNames(QLayout* layout) {
    QStringList names;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        names << (qobject_cast<PyDiv*>(w) ? QString("div") : w->objectName());
    }
    return names;
}

// The fields go in order: icon, object name, text, tooltip, placement and active flag. For id "a"
// the text is "A" and the tooltip "tip a". The top flag chooses the top layout over the bottom
// one.
ButtonDescription description(const char* id, bool top, bool active = false) {
    return ButtonDescription{fixturePath("navigation/two_tone.svg"),
                             id,
                             QString(id).toUpper(),
                             QString("tip ") + id,
                             top,
                             active};
}

} // namespace

// QtTest runs each private slot as a test. For every slot with a matching _data slot, it runs the
// test once per row that the _data slot adds.
class TestLeftMenu : public QObject {
    Q_OBJECT
private slots:
    // --- divider ------------------------------------------------------------
    void dividerLine_data();
    void dividerLine();
    void dividerHiddenTakesNoRoom();

    // --- left-menu button ---------------------------------------------------
    void buttonPointerColours_data();
    void buttonPointerColours();
    void buttonLooks_data();
    void buttonLooks();
    void buttonResetsColoursWhenMarkCleared();
    void buttonTextOnlyWhenWide();
    void buttonSignals();
    void buttonTooltip_data();
    void buttonTooltip();
    void buttonTooltipShownOnlyAt50();
    void buttonWithoutAppParent();
    void tooltipPosition_data();
    void tooltipPosition();
    void centredOffsets_data();
    void centredOffsets();

    // --- left menu ----------------------------------------------------------
    void menuAfterConstruction();
    void addMenusPlacesButtons();
    void menuRelaysPressedButton();
    void toggleDecision_data();
    void toggleDecision();
    void toggleReplacesRunningAnimation();
    void toggleAnimatesFrame();
    void toggleWithoutFrame();
    void selection_data();
    void selection();
};

// ---------------------------------------------------------------------------

void TestLeftMenu::dividerLine_data() {
    // These are the expanded and collapsed menu widths that appear as toggle end values in
    // toggleDecision.
    QTest::addColumn<int>("width");
    QTest::newRow("240") << 240;
    QTest::newRow("50") << 50;
}

void TestLeftMenu::dividerLine() {
    QFETCH(int, width);
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* div = new PyDiv("#272c36");
    layout->addWidget(div);
    box.resize(width, 300);
    box.show();
    // Lets the show and the layout pass settle before geometry and pixels are read.
    QCoreApplication::processEvents();

    QCOMPARE(div->frame_line->styleSheet(), QString("background: #272c36;"));
    // However much room the layout offers, the line stays 1 px high.
    QCOMPARE(div->height(), 1);
    QCOMPARE(div->width(), width);
    QCOMPARE(div->frame_line->geometry(), QRect(5, 0, width - 10, 1));
    QCOMPARE(pixelName(div, 5, 0), QString("#272c36"));
    QCOMPARE(pixelName(div, width - 6, 0), QString("#272c36"));
    // Column 4 lies in the left inset, outside the line.
    QVERIFY(pixelName(div, 4, 0) != QString("#272c36"));
}

void TestLeftMenu::dividerHiddenTakesNoRoom() {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no margins and no spacing, the positions below add up exactly: 10 px above plus the 1
    // px divider puts "below" at y 11.
    layout->setSpacing(0);
    auto* above = new QWidget();
    above->setFixedHeight(10);
    auto* div = new PyDiv("#272c36");
    auto* below = new QWidget();
    below->setFixedHeight(10);
    layout->addWidget(above);
    layout->addWidget(div);
    layout->addWidget(below);
    // The stretch takes the leftover height, so the three fixed rows stack from the top.
    layout->addStretch();
    box.resize(100, 100);
    box.show();
    QCoreApplication::processEvents();
    QCOMPARE(below->y(), 11);
    div->hide();
    // activate() recomputes the layout at once instead of waiting for a queued layout request.
    box.layout()->activate();
    QCOMPARE(below->y(), 10);
    div->show();
    box.layout()->activate();
    QCOMPARE(below->y(), 11);
    // Once shown again, the divider returns to its slot directly under "above".
    QCOMPARE(div->y(), 10);
}

// ---------------------------------------------------------------------------

void TestLeftMenu::buttonPointerColours_data() {
    // Each row plays a sequence of event types on the button and then expects a background colour
    // and an icon colour.
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("iconColour");
    using E = QEvent;
    // With no events, the button shows its rest colours.
    QTest::newRow("rest") << QList<int>{} << "#1b1e23"
                          << "#c3ccdf";
    QTest::newRow("hover") << QList<int>{E::Enter} << "#21252d"
                           << "#dce1ec";
    QTest::newRow("pressed") << QList<int>{E::Enter, E::MouseButtonPress} << "#272c36"
                             << "#568af2";
    // After the release the pointer is still inside, so the button falls back to the hover colours
    // rather than the rest ones.
    QTest::newRow("released") << QList<int>{E::Enter, E::MouseButtonPress, E::MouseButtonRelease}
                              << "#21252d"
                              << "#dce1ec";
    QTest::newRow("left") << QList<int>{E::Enter, E::MouseButtonPress, E::MouseButtonRelease,
                                        E::Leave}
                          << "#1b1e23"
                          << "#c3ccdf";
    // The negated press is played together with the middle button handed to test::play. The
    // expected hover colours show that this press does not produce the pressed look.
    QTest::newRow("middle press") << QList<int>{E::Enter, -E::MouseButtonPress} << "#21252d"
                                  << "#dce1ec";
}

void TestLeftMenu::buttonPointerColours() {
    QFETCH(QList<int>, events);
    QFETCH(QString, background);
    QFETCH(QString, iconColour);
    PyLeftMenuButton button(nullptr, "Home", buttonOptions());
    button.resize(240, 50);
    test::play(&button, events, Qt::MiddleButton);
    // The 20x20 icon (its lower half empty) is centred in the left 50-px square.
    QCOMPARE(pixelName(&button, 200, 42), background);
    QCOMPARE(pixelName(&button, 20, 30), background);
    QCOMPARE(pixelName(&button, 18, 18), iconColour);
    QCOMPARE(pixelName(&button, 30, 18), iconColour);
    // No row leaves the button in the down state, the pressed row included.
    QVERIFY(!button.isDown());
}

void TestLeftMenu::buttonLooks_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("toggle");
    // Priority runs in column order: active, then tab, then toggle. The combined rows take the
    // look of the first mark that is set.
    QTest::addColumn<QString>("strip"); // at x 5, or the background there
    QTest::addColumn<QString>("inner"); // background right of the strip
    QTest::addColumn<QString>("iconColour");
    QTest::addColumn<QString>("textColour");
    QTest::addColumn<bool>("notch");
    QTest::newRow("active") << true << false << false << "#568af2"
                            << "#2c313c"
                            << "#f5f6f9"
                            << "#dce1ec" << true;
    QTest::newRow("tab") << false << true << false << "#272c36"
                         << "#2c313c"
                         << "#f5f6f9"
                         << "#dce1ec" << true;
    // The toggle look paints the strip in the same colour as the inner background and has no
    // notch.
    QTest::newRow("toggle") << false << false << true << "#21252d"
                            << "#21252d"
                            << "#568af2"
                            << "#8a95aa" << false;
    QTest::newRow("normal") << false << false << false << "#1b1e23"
                            << "#1b1e23"
                            << "#c3ccdf"
                            << "#8a95aa" << false;
    // First set mark wins.
    QTest::newRow("active and tab") << true << true << false << "#568af2"
                                    << "#2c313c"
                                    << "#f5f6f9"
                                    << "#dce1ec" << true;
    QTest::newRow("tab and toggle") << false << true << true << "#272c36"
                                    << "#2c313c"
                                    << "#f5f6f9"
                                    << "#dce1ec" << true;
}

void TestLeftMenu::buttonLooks() {
    QFETCH(bool, active);
    QFETCH(bool, tab);
    QFETCH(bool, toggle);
    QFETCH(QString, strip);
    QFETCH(QString, inner);
    QFETCH(QString, iconColour);
    QFETCH(QString, textColour);
    QFETCH(bool, notch);
    auto o = buttonOptions();
    // Unmarked looks draw the text in this colour; the active and tab looks override it.
    o.text_foreground = "#8a95aa";
    o.is_active = active;
    o.is_active_tab = tab;
    o.is_toggle_active = toggle;
    PyLeftMenuButton button(nullptr, "MMMM", o);
    button.resize(240, 50);
    // Pointer events do not show through a marked look.
    test::enter(&button);
    test::mouse(&button, QEvent::MouseButtonPress, Qt::LeftButton);
    // Only unmarked buttons get the leave. After the press and leave they must show the plain rest
    // look, not hover or pressed colours.
    if (!active && !tab && !toggle)
        test::leave(&button);

    const QImage image = button.grab().toImage();
    QCOMPARE(image.pixelColor(5, 25).name(), strip);
    QCOMPARE(image.pixelColor(200, 42).name(), inner);
    QCOMPARE(image.pixelColor(18, 18).name(), iconColour);
    // The text "MMMM" sits right of the 50 px icon square. The check looks for an antialiased
    // glyph pixel in x 45..104, y 10..39.
    QVERIFY(shows(image, QRect(45, 10, 60, 30), QColor(textColour)));
    // The notch's leftmost 5 px, at the right edge above and below the inner
    // background, curve the marked look's edges into the page.
    QCOMPARE(image.pixelColor(239, 4).name() == "#2c313c", notch);
    QCOMPARE(image.pixelColor(239, 45).name() == "#2c313c", notch);
    // The outermost rows at x 235 stay outside the notch's curve, whatever the mark.
    QVERIFY(image.pixelColor(235, 0).name() != "#2c313c");
    QVERIFY(image.pixelColor(235, 49).name() != "#2c313c");
    // The inner background of the marked looks runs square to the right edge.
    if (active || tab)
        QCOMPARE(image.pixelColor(239, 44).name(), QString("#2c313c"));
}

void TestLeftMenu::buttonResetsColoursWhenMarkCleared() {
    PyLeftMenuButton button(nullptr, "Home", buttonOptions());
    button.resize(240, 50);
    button.set_active_tab(true);
    test::enter(&button);
    // While the pointer is inside, the tab mark still shows its own strip colour.
    QCOMPARE(pixelName(&button, 5, 25), QString("#272c36"));
    // Cleared under the pointer: the rest colours, not the hover ones.
    button.set_active_tab(false);
    QCOMPARE(pixelName(&button, 200, 42), QString("#1b1e23"));
    QCOMPARE(pixelName(&button, 18, 18), QString("#c3ccdf"));

    button.set_active(true);
    QVERIFY(button.is_active());
    button.set_active(false);
    // Clearing the active mark also restores the rest icon colour.
    QCOMPARE(pixelName(&button, 18, 18), QString("#c3ccdf"));

    button.set_active_toggle(true);
    QVERIFY(button.is_toggle_active());
    // The toggle mark shows even though the pointer entered earlier and never left.
    QCOMPARE(pixelName(&button, 200, 42), QString("#21252d"));
    QCOMPARE(pixelName(&button, 18, 18), QString("#568af2"));

    // set_icon takes a full path as it stands.
    button.set_icon(fixturePath("navigation/half_square.svg"));
    QCOMPARE(button.icon_path(), fixturePath("navigation/half_square.svg"));
    // The new icon is drawn at once in the toggle colour still in force.
    QCOMPARE(pixelName(&button, 30, 22), QString("#568af2"));
}

void TestLeftMenu::buttonTextOnlyWhenWide() {
    auto o = buttonOptions();
    o.text_foreground = "#ff0000";
    PyLeftMenuButton button(nullptr, "MMMMMMMM", o);
    button.resize(240, 50);
    // At 240 px wide the text shows right of the icon square and nowhere in the first 45 px.
    QVERIFY(shows(button.grab().toImage(), QRect(45, 10, 60, 30), QColor("#ff0000")));
    QVERIFY(!shows(button.grab().toImage(), QRect(0, 0, 45, 50), QColor("#ff0000")));
    button.resize(50, 50);
    // At 50 px only the icon square remains, and no text is drawn.
    QVERIFY(!shows(button.grab().toImage(), QRect(0, 0, 50, 50), QColor("#ff0000")));
    QCOMPARE(button.height(), 50);
}

void TestLeftMenu::buttonSignals() {
    PyLeftMenuButton button(nullptr, "Home", buttonOptions());
    test::checkLeftButtonSignals(&button);
}

// The tooltip shows only when the button is exactly 50 px wide and the tooltip text is not empty.
void TestLeftMenu::buttonTooltip_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::newRow("50 with text") << 50 << "Show menu" << true;
    QTest::newRow("49") << 49 << "Show menu" << false;
    QTest::newRow("51") << 51 << "Show menu" << false;
    QTest::newRow("50 empty text") << 50 << "" << false;
}

void TestLeftMenu::buttonTooltip() {
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    // HostWindow supplies the central widget and the layout the button sits in.
    test::HostWindow host;
    auto o = buttonOptions();
    o.tooltip_text = text;
    auto* button = new PyLeftMenuButton(host.central, "Home", o);
    button->setFixedWidth(width);
    host.layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
    host.layout->addStretch();
    host.show();
    QCOMPARE(button->width(), width);
    ToolTip* label = button->tooltip();
    // The label is a child of the widget passed as the button's first argument, not of the button
    // itself.
    QCOMPARE(label->parentWidget(), host.central);
    QVERIFY(label->styleSheet().contains("border-left: 3px solid #568af2;"));

    test::enter(button);
    QCOMPARE(label->isVisible(), shown);
    if (!shown)
        return;
    // 5 px right of the button, centred on it.
    QCOMPARE(label->x(), button->x() + 55);
    // The label is centred on the 50 px button height. A 34 px label, for instance, sits (50 - 34)
    // / 2 = 8 px below the button's top.
    QCOMPARE(label->y(), button->y() + (50 - label->height()) / 2);
    // A right press leaves it; a left press hides it and the release does not bring it back.
    test::mouse(button, QEvent::MouseButtonPress, Qt::RightButton);
    QVERIFY(label->isVisible());
    test::mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    QVERIFY(label->isHidden());
    test::mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    QVERIFY(label->isHidden());
    // A fresh enter shows the label again after a left press hid it.
    test::enter(button);
    QVERIFY(label->isVisible());
    test::leave(button);
    QVERIFY(label->isHidden());
}

void TestLeftMenu::buttonTooltipShownOnlyAt50() {
    // The rule follows the button's width, not the menu's collapsed width.
    test::HostWindow host;
    PyLeftMenu::Options o;
    o.app_parent = host.central;
    // The collapsed menu width is 60 here. The button is then also resized to 60 so that only the
    // 50 px rule can decide.
    o.minimum_width = 60;
    auto* menu = new PyLeftMenu(o);
    host.layout->addWidget(menu);
    host.show();
    menu->toggle_button->resize(60, 50);
    test::enter(menu->toggle_button);
    QVERIFY(menu->toggle_button->tooltip()->isHidden());
}

void TestLeftMenu::buttonWithoutAppParent() {
    auto o = buttonOptions();
    PyLeftMenuButton button(nullptr, "Home", o);
    // With no parent passed, even at 50 px the tooltip stays hidden and never becomes a top-level
    // window.
    button.resize(50, 50);
    test::enter(&button);
    QVERIFY(button.tooltip()->isHidden());
    QVERIFY(!button.tooltip()->isWindow());
    // The lower part of the icon square shows the hover background, as in the pointer colour rows.
    QCOMPARE(pixelName(&button, 25, 40), QString("#21252d"));
    test::leave(&button);
}

void TestLeftMenu::tooltipPosition_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<QPoint>("expected");
    // The x coordinate is origin.x + 50 + 5 in every row. The y coordinate is origin.y + (50 -
    // height) / 2, rounded down: 16 / 2 = 8 gives 108.
    QTest::newRow("34 high") << QPoint(10, 100) << 34 << QPoint(65, 108);
    // (50 - 35) / 2 = 7.5 rounds down to 7, giving 107.
    QTest::newRow("35 high rounds down") << QPoint(10, 100) << 35 << QPoint(65, 107);
    // (50 - 53) / 2 = -1.5 rounds down to -2. Plain C++ integer division would give -1 here, so
    // the position rounds toward minus infinity.
    QTest::newRow("taller than button") << QPoint(0, 0) << 53 << QPoint(55, -2);
}

void TestLeftMenu::tooltipPosition() {
    QFETCH(QPoint, origin);
    QFETCH(int, labelHeight);
    QFETCH(QPoint, expected);
    QCOMPARE(leftMenuButtonTooltipPos(origin, 50, labelHeight), expected);
}

void TestLeftMenu::centredOffsets_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("offset");
    // The offset is (outer - inner) / 2: (50 - 20) / 2 = 15, and (50 - 21) / 2 = 14.5 becomes 14.
    QTest::newRow("20 in 50") << 50 << 20 << 15;
    QTest::newRow("21 in 50, down to the pixel") << 50 << 21 << 14;
    QTest::newRow("60 in 50, overflows both sides") << 50 << 60 << -5;
    // (50 - 61) / 2 = -5.5 becomes -5, not -6, so negative halves truncate toward zero. This
    // differs from the tooltip position's rounding.
    QTest::newRow("61 in 50, toward zero") << 50 << 61 << -5;
    QTest::newRow("41 in 30, toward zero") << 30 << 41 << -5;
    QTest::newRow("equal") << 30 << 30 << 0;
}

void TestLeftMenu::centredOffsets() {
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, offset);
    QCOMPARE(centredOffset(outer, inner), offset);
}

// ---------------------------------------------------------------------------

void TestLeftMenu::menuAfterConstruction() {
    PyLeftMenu menu;
    // By default the background uses the dark colour #1b1e23 with radius 8.
    QCOMPARE(menu.bg->styleSheet(), QString("background: #1b1e23; border-radius: 8;"));
    // Straight after construction the top layout holds only the toggle button followed by the top
    // divider.
    QCOMPARE(menu.top_layout->count(), 2);
    QCOMPARE(menu.top_layout->itemAt(0)->widget(), menu.toggle_button);
    QCOMPARE(menu.top_layout->itemAt(1)->widget(), menu.div_top);
    QCOMPARE(menu.bottom_layout->count(), 1);
    QCOMPARE(menu.bottom_layout->itemAt(0)->widget(), menu.div_bottom);
    // The bottom divider stays hidden until a bottom button exists.
    QVERIFY(menu.div_bottom->isHidden());
    QVERIFY(!menu.div_top->isHidden());
    QCOMPARE(menu.div_top->frame_line->styleSheet(), QString("background: #272c36;"));
    // The toggle button has no object name, which keeps it apart from the named menu buttons.
    QVERIFY(menu.toggle_button->objectName().isEmpty());
    QCOMPARE(menu.toggle_button->text(), QString("Hide Menu"));
    QCOMPARE(menu.toggle_button->tooltip()->text(), QString("Show menu"));
    QCOMPARE(menu.toggle_button->icon_path(), Functions::set_svg_icon("icon_menu.svg"));
    // No button is recorded and no animation exists until add_menus and toggle_animation run.
    QVERIFY(menu.menu.isNull());
    QVERIFY(menu.animation.isNull());
    QCOMPARE(menu.bottom_layout->contentsMargins(), QMargins(0, 0, 0, 8));
    QCOMPARE(menu.top_layout->spacing(), 1);

    // Options override the background colour and radius in the style sheet.
    PyLeftMenu::Options o;
    o.dark_one = "#000000";
    o.radius = 12;
    PyLeftMenu other(o);
    QCOMPARE(other.bg->styleSheet(), QString("background: #000000; border-radius: 12;"));
}

void TestLeftMenu::addMenusPlacesButtons() {
    PyLeftMenu menu;
    // An empty list changes nothing: the divider stays hidden, no button is recorded, and the top
    // layout keeps its two items.
    menu.add_menus({});
    QVERIFY(menu.div_bottom->isHidden());
    QVERIFY(menu.menu.isNull());
    QCOMPARE(menu.top_layout->count(), 2);

    menu.add_menus({description("a", true), description("b", false), description("c", true)});
    // Top buttons follow the top divider in the order given; bottom buttons follow the bottom
    // divider.
    QCOMPARE(layoutNames(menu.top_layout), (QStringList{"", "div", "a", "c"}));
    QCOMPARE(layoutNames(menu.bottom_layout), (QStringList{"div", "b"}));
    QVERIFY(!menu.div_bottom->isHidden());
    // The recorded button is the last one built, "c", whichever layout it went to.
    QCOMPARE(menu.menu->objectName(), QString("c"));

    auto* a = menu.findChild<PyLeftMenuButton*>("a");
    QVERIFY(a);
    QCOMPARE(a->text(), QString("A"));
    QCOMPARE(a->tooltip()->text(), QString("tip a"));
    QCOMPARE(a->icon_path(), fixturePath("navigation/two_tone.svg"));
    QVERIFY(!a->is_active());

    // A second call appends after the existing buttons and passes the active flag through to the
    // new button.
    menu.add_menus({description("d", true, true)});
    QCOMPARE(layoutNames(menu.top_layout), (QStringList{"", "div", "a", "c", "d"}));
    QCOMPARE(menu.menu->objectName(), QString("d"));
    QVERIFY(menu.menu->is_active());
}

void TestLeftMenu::menuRelaysPressedButton() {
    PyLeftMenu menu;
    menu.add_menus({description("a", true), description("b", false), description("c", true)});
    auto* a = menu.findChild<PyLeftMenuButton*>("a");
    auto* b = menu.findChild<PyLeftMenuButton*>("b");

    QList<QObject*> senders;
    // sender() is only set while a slot runs, which is why the slots are connected directly.
    auto record = [&] { senders << menu.sender(); };
    connect(&menu, &PyLeftMenu::clicked, this, record, Qt::DirectConnection);
    connect(&menu, &PyLeftMenu::released, this, record, Qt::DirectConnection);
    QSignalSpy clicked(&menu, &PyLeftMenu::clicked);
    QSignalSpy released(&menu, &PyLeftMenu::released);

    test::mouse(a, QEvent::MouseButtonPress, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The pressed button travels with the signal, not the one built last.
    QCOMPARE(clicked.at(0).at(0).value<QPushButton*>(), a);
    // The release is sent to a different button than the press, and the menu relays that button.
    test::mouse(b, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.at(0).at(0).value<QPushButton*>(), b);
    QCOMPARE(senders, (QList<QObject*>{a, b}));
    // Outside a slot call, sender() is null again.
    QVERIFY(menu.sender() == nullptr);

    // The toggle button is not relayed.
    test::mouse(menu.toggle_button, QEvent::MouseButtonPress, Qt::LeftButton);
    test::mouse(menu.toggle_button, QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(released.count(), 1);
}

void TestLeftMenu::toggleDecision_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("expanded");
    // Only a width of exactly 50 expands to 240. Any other width collapses to 50.
    QTest::newRow("50 expands") << 50 << 240 << true;
    QTest::newRow("240 collapses") << 240 << 50 << false;
    QTest::newRow("51 collapses") << 51 << 50 << false;
    QTest::newRow("49 collapses") << 49 << 50 << false;
    QTest::newRow("300 collapses") << 300 << 50 << false;
}

void TestLeftMenu::toggleDecision() {
    QFETCH(int, width);
    QFETCH(int, end);
    QFETCH(bool, expanded);
    QFrame frame;
    PyLeftMenu::Options o;
    // The parent frame, not the menu, is the object the animation resizes.
    o.parent = &frame;
    PyLeftMenu menu(o);
    menu.resize(width, 400);
    // A left press alone is enough to start the toggle.
    test::mouse(menu.toggle_button, QEvent::MouseButtonPress, Qt::LeftButton);

    QVERIFY(menu.animation);
    QCOMPARE(menu.animation->targetObject(), &frame);
    QCOMPARE(menu.animation->propertyName(), QByteArray("minimumWidth"));
    // The animation starts from the menu's current width.
    QCOMPARE(menu.animation->startValue().toInt(), width);
    QCOMPARE(menu.animation->endValue().toInt(), end);
    QCOMPARE(menu.animation->duration(), 500);
    QCOMPARE(menu.animation->easingCurve().type(), QEasingCurve::InOutCubic);
    QCOMPARE(menu.animation->state(), QAbstractAnimation::Running);
    // The toggle mark and the icon follow the direction chosen: close icon and mark when
    // expanding, menu icon and no mark when collapsing.
    QCOMPARE(menu.toggle_button->is_toggle_active(), expanded);
    QCOMPARE(menu.toggle_button->icon_path(),
             Functions::set_svg_icon(expanded ? "icon_menu_close.svg" : "icon_menu.svg"));
}

void TestLeftMenu::toggleReplacesRunningAnimation() {
    QFrame frame;
    PyLeftMenu::Options o;
    o.parent = &frame;
    PyLeftMenu menu(o);
    menu.resize(50, 400);
    menu.toggle_animation();
    // QPointer becomes null once the first animation is deleted, which the check below relies on.
    QPointer<QPropertyAnimation> first = menu.animation;
    QCOMPARE(first->state(), QAbstractAnimation::Running);
    // Half-way through the expansion the menu is, say, 130 px wide.
    menu.resize(130, 400);
    menu.toggle_animation();
    QVERIFY(first.isNull());
    // After the second toggle exactly one animation remains a child of the menu.
    QCOMPARE(menu.findChildren<QPropertyAnimation*>().size(), 1);
    QCOMPARE(menu.animation->startValue().toInt(), 130);
    // 130 is not 50, so the second toggle collapses, starting from the current 130 px.
    QCOMPARE(menu.animation->endValue().toInt(), 50);
    QVERIFY(!menu.toggle_button->is_toggle_active());
}

void TestLeftMenu::toggleAnimatesFrame() {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    auto* frame = new MenuFrame();
    frame->setMinimumWidth(50);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(frame);
    // The stretch takes the rest of the row, so the frame keeps the width its minimum sets.
    row->addStretch(1);
    PyLeftMenu::Options o;
    o.parent = frame;
    // A short duration keeps the run brief.
    o.duration_time = 60;
    auto* menu = new PyLeftMenu(o);
    frameLayout->addWidget(menu);
    window.resize(600, 400);
    window.show();
    QCoreApplication::processEvents();
    QCOMPARE(menu->width(), 50);

    menu->toggle_animation();
    // finish drives the animation to its end before its state and the frame are checked.
    finish(*menu->animation);
    QCOMPARE(menu->animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(frame->minimumWidth(), 240);
    // QTRY waits until the frame's layout hands the new width on to the menu.
    QTRY_COMPARE(menu->width(), 240);

    menu->toggle_animation();
    // The second toggle starts from 240, so it collapses back to 50.
    QCOMPARE(menu->animation->startValue().toInt(), 240);
    finish(*menu->animation);
    QCOMPARE(menu->animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(frame->minimumWidth(), 50);
    QTRY_COMPARE(menu->width(), 50);
    QVERIFY(!menu->toggle_button->is_toggle_active());
}

void TestLeftMenu::toggleWithoutFrame() {
    PyLeftMenu menu;
    // The width stays 50 after each toggle, so every toggle sees 50 and expands. The mark stays
    // set instead of alternating.
    menu.resize(50, 400);
    for (int i = 0; i < 2; ++i) {
        menu.toggle_animation();
        // Nothing to animate: every toggle takes the same branch.
        QVERIFY(menu.animation);
        QCOMPARE(menu.animation->state(), QAbstractAnimation::Stopped);
        QVERIFY(menu.toggle_button->is_toggle_active());
        QCOMPARE(menu.width(), 50);
    }
}

void TestLeftMenu::selection_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("activeAfter");
    QTest::addColumn<QStringList>("tabAfter");
    // Start: "btn_home" active, "btn_widgets" tab, "btn_info" active and tab.
    const QStringList active0{"btn_home", "btn_info"};
    const QStringList tab0{"btn_widgets", "btn_info"};
    // select_only_one sets the active mark on the named buttons only and clears it on all others;
    // tab marks are untouched.
    QTest::newRow("one") << "one"
                         << "btn_widgets" << QStringList{"btn_widgets"} << tab0;
    // Names match case-sensitively, so "BTN_HOME" marks nothing.
    QTest::newRow("one, case counts") << "one"
                                      << "BTN_HOME" << QStringList{} << tab0;
    // Both buttons named btn_twin get marked.
    QTest::newRow("one, twin names") << "one"
                                     << "btn_twin" << QStringList{"btn_twin", "btn_twin"} << tab0;
    // The toggle button's object name is empty, so an empty name marks it.
    QTest::newRow("one, empty name marks toggle") << "one"
                                                  << "" << QStringList{""} << tab0;
    QTest::newRow("one tab") << "tab"
                             << "btn_home" << active0 << QStringList{"btn_home"};
    QTest::newRow("one tab, unknown") << "tab"
                                      << "nothing" << active0 << QStringList{};
    // deselect_all clears the active marks only, leaving the tabs; deselect_all_tab does the
    // reverse.
    QTest::newRow("deselect all") << "none"
                                  << "" << QStringList{} << tab0;
    QTest::newRow("deselect all tabs") << "none tab"
                                       << "" << active0 << QStringList{};
}

void TestLeftMenu::selection() {
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(QStringList, activeAfter);
    QFETCH(QStringList, tabAfter);
    PyLeftMenu menu;
    // Two buttons share the name btn_twin, one in the top layout and one in the bottom.
    menu.add_menus({description("btn_home", true, true), description("btn_widgets", true),
                    description("btn_info", false, true), description("btn_twin", true),
                    description("btn_twin", false)});
    // Tab marks are set by hand, because the descriptions only carry the active flag.
    menu.findChild<PyLeftMenuButton*>("btn_widgets")->set_active_tab(true);
    menu.findChild<PyLeftMenuButton*>("btn_info")->set_active_tab(true);

    if (operation == "one")
        menu.select_only_one(name);
    else if (operation == "tab")
        menu.select_only_one_tab(name);
    else if (operation == "none")
        menu.deselect_all();
    else
        menu.deselect_all_tab();

    QStringList active, tab;
    // findChildren also returns the toggle button, whose empty name can appear in the lists.
    for (PyLeftMenuButton* b : menu.findChildren<PyLeftMenuButton*>()) {
        if (b->is_active())
            active << b->objectName();
        if (b->is_active_tab())
            tab << b->objectName();
    }
    // Sorting both sides makes the comparison independent of the order in which children are
    // returned.
    active.sort();
    tab.sort();
    activeAfter.sort();
    tabAfter.sort();
    QCOMPARE(active, activeAfter);
    QCOMPARE(tab, tabAfter);
}

// QTEST_MAIN creates the application object and runs every test slot of the class.
QTEST_MAIN(TestLeftMenu)
#include "test_left_menu.moc"
