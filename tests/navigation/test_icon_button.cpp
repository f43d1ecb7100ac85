// The icon button and its plain tooltip label.

#include "support/fixture_files.h"
#include "support/input_events.h"
#include "support/pixels.h"
#include "support/widget_checks.h"

#include "gui/widgets/py_icon_button/py_icon_button.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vestrel;
using test::fixturePath;
using test::pixelName;

namespace {
// Builds button options whose icon_path points into the fixtures' navigation folder. With no
// argument it uses two_tone.svg, the icon whose lower half is empty.
PyIconButton::Options withIcon(const char* icon = "two_tone.svg") {
    PyIconButton::Options o;
    o.icon_path = fixturePath(QStringLiteral("navigation/") + icon);
    return o;
}
} // namespace

class TestIconButton : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void pointerColours_data();
    void pointerColours();
    void signalsOnLeftOnly();
    void tooltipFollowsPointer();
    void tooltipPosition_data();
    void tooltipPosition();
    void withoutParentNoTooltip();
    void iconPlacementAndChange();
};

// Default-constructed button with no options: the size, the cursor, an empty object name, inactive
// and a hidden tooltip label.
void TestIconButton::defaults() {
    PyIconButton button;
    QCOMPARE(button.size(), QSize(30, 30));
    // Minimum equal to maximum shows the 30x30 size is fixed, not only the starting size.
    QCOMPARE(button.minimumSize(), button.maximumSize());
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(button.objectName().isEmpty());
    QVERIFY(!button.is_active());
    QVERIFY(button.tooltip()->isHidden());
    // No icon: the rounded background alone; its corner is left unpainted.
    const QImage face = button.grab().toImage();
    // (15, 15) is the centre and always inside the rounded rectangle, so it shows the normal
    // background. (0, 0) falls outside the rounded corner.
    QCOMPARE(face.pixelColor(15, 15).name(), QString("#343b48"));
    QVERIFY(face.pixelColor(0, 0).name() != QString("#343b48"));

    PyIconButton::Options o;
    o.btn_id = "btn_add";
    o.width = 40;
    o.height = 24;
    // Width, height and btn_id from the options replace the 30x30 default and the empty object
    // name.
    PyIconButton sized(o);
    QCOMPARE(sized.size(), QSize(40, 24));
    QCOMPARE(sized.objectName(), QString("btn_add"));
}

void TestIconButton::pointerColours_data() {
    QTest::addColumn<bool>("active");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("iconColour");
    using E = QEvent;
    // Enter then a left press, shared by the "pressed" and "active pressed" rows.
    const QList<int> pressed{E::Enter, E::MouseButtonPress};
    QTest::newRow("normal") << false << QList<int>{} << "#343b48"
                            << "#c3ccdf";
    QTest::newRow("hover") << false << QList<int>{E::Enter} << "#3c4454"
                           << "#dce1ec";
    QTest::newRow("pressed") << false << pressed << "#2c313c"
                             << "#edf0f5";
    QTest::newRow("released") << false
                              << QList<int>{E::Enter, E::MouseButtonPress, E::MouseButtonRelease}
                              << "#3c4454"
                              << "#dce1ec";
    QTest::newRow("left") << false << QList<int>{E::Enter, E::Leave} << "#343b48"
                          << "#c3ccdf";
    // The negated press type stands for a press of the other mouse button. The button keeps its
    // hover colours, so only the left button changes the look.
    QTest::newRow("right press") << false << QList<int>{E::Enter, -E::MouseButtonPress} << "#3c4454"
                                 << "#dce1ec";
    QTest::newRow("active") << true << QList<int>{} << "#568af2"
                            << "#f5f6f9";
    // An active button keeps its active colours through hover and press.
    QTest::newRow("active pressed") << true << pressed << "#568af2"
                                    << "#f5f6f9";
    // Cleared while the pointer rests on it: the hover colours show.
    QTest::newRow("active cleared") << true << QList<int>{E::Enter, 0} << "#3c4454"
                                    << "#dce1ec";
}

void TestIconButton::pointerColours() {
    QFETCH(bool, active);
    QFETCH(QList<int>, events);
    QFETCH(QString, background);
    QFETCH(QString, iconColour);
    auto o = withIcon();
    o.is_active = active;
    PyIconButton button(o);
    // A 0 in a row's events runs the lambda and clears the active state mid-sequence. Only the
    // "active cleared" row contains one.
    test::play(&button, events, Qt::RightButton, [&] { button.set_active(false); });
    // (15, 20) lies below the icon's filled upper half, so it shows the background. (8, 8) and
    // (20, 8) fall in the two differently coloured halves of two_tone.svg, and both must show the
    // one icon tint.
    QCOMPARE(pixelName(&button, 15, 20), background);
    QCOMPARE(pixelName(&button, 8, 8), iconColour);
    QCOMPARE(pixelName(&button, 20, 8), iconColour);
}

void TestIconButton::signalsOnLeftOnly() {
    PyIconButton button;
    // A right press must not take keyboard focus; the shared checks then cover the signals.
    test::mouse(&button, QEvent::MouseButtonPress, Qt::RightButton);
    QVERIFY(!button.hasFocus());
    test::checkLeftButtonSignals(&button);
}

void TestIconButton::tooltipFollowsPointer() {
    test::HostWindow host;
    auto o = withIcon();
    o.parent = host.central;
    o.app_parent = host.central;
    auto* button = new PyIconButton(o); // empty tooltip text: shown all the same
    host.layout->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
    host.layout->addStretch();
    host.show();

    ToolTip* label = button->tooltip();
    // The label is parented to app_parent, not to the button, so it can be drawn outside the
    // button's 30x30 area.
    QCOMPARE(label->parentWidget(), host.central);
    QVERIFY(!label->styleSheet().contains("border-left"));
    QVERIFY(!label->styleSheet().contains("border-right"));
    test::enter(button);
    QVERIFY(label->isVisible());
    // Label centred over the button and 40 px above it. With a 61-px label at button x 100: 100 -
    // 30 + 15 = 85.
    QCOMPARE(label->x(), button->x() - label->width() / 2 + 15);
    QCOMPARE(label->y(), button->y() - 40);
    // Pressing, releasing and turning active all leave the label showing; only leaving hides it.
    test::mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    QVERIFY(label->isVisible());
    test::mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    QVERIFY(label->isVisible());
    button->set_active(true);
    QVERIFY(label->isVisible());
    test::leave(button);
    QVERIFY(label->isHidden());
}

void TestIconButton::tooltipPosition_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<int>("topMargin");
    QTest::addColumn<QPoint>("expected");
    // x = origin.x - labelWidth/2 + buttonWidth/2 with integer halving, y = origin.y - topMargin.
    // 61 and 60 both halve to 30: 100 - 30 + 15 = 85, and 100 - 40 = 60.
    QTest::newRow("61 over 30") << QPoint(100, 100) << 61 << 30 << 40 << QPoint(85, 60);
    QTest::newRow("60 over 30") << QPoint(100, 100) << 60 << 30 << 40 << QPoint(85, 60);
    // An odd button width also halves down: 0 - 10 + 15 = 5. A y of 10 - 40 = -30 is kept, not
    // clamped.
    QTest::newRow("20 over 31") << QPoint(0, 10) << 20 << 31 << 40 << QPoint(5, -30);
}

void TestIconButton::tooltipPosition() {
    QFETCH(QPoint, origin);
    QFETCH(int, labelWidth);
    QFETCH(int, buttonWidth);
    QFETCH(int, topMargin);
    QFETCH(QPoint, expected);
    QCOMPARE(iconButtonTooltipPos(origin, labelWidth, buttonWidth, topMargin), expected);
}

void TestIconButton::withoutParentNoTooltip() {
    test::HostWindow host;
    host.show();
    auto o = withIcon();
    o.app_parent = host.central;
    o.tooltip_text = "Add";
    // noParent has a tooltip host but no parent; noAppParent has a parent but no tooltip host.
    PyIconButton noParent(o);
    o.app_parent = nullptr;
    o.parent = host.central;
    PyIconButton noAppParent(o);
    for (PyIconButton* button : {&noParent, &noAppParent}) {
        const QPoint before = button->tooltip()->pos();
        test::enter(button);
        // The hover background still paints even though no label can appear.
        QCOMPARE(pixelName(button, 15, 20), QString("#3c4454"));
        QVERIFY(button->tooltip()->isHidden());
        // Entering must not move the label either.
        QCOMPARE(button->tooltip()->pos(), before);
        test::leave(button);
    }
    // The label without a holder hangs on the button, hidden, and goes with it.
    QCOMPARE(noAppParent.tooltip()->parentWidget(), &noAppParent);
    // The QPointer becomes null once the label is deleted, which shows that the label is destroyed
    // along with its button.
    QPointer<ToolTip> orphan;
    {
        PyIconButton button(o);
        orphan = button.tooltip();
    }
    QVERIFY(orphan.isNull());
}

void TestIconButton::iconPlacementAndChange() {
    auto o = withIcon("big_square.svg");
    // Radius 0 leaves the corners unclipped, so the overflowing icon can be seen at (0, 0) and
    // (29, 29).
    o.radius = 0;
    PyIconButton button(o);
    // 40x40 on 30x30: centred and cut off on every side.
    QCOMPARE(pixelName(&button, 0, 0), QString("#c3ccdf"));
    QCOMPARE(pixelName(&button, 29, 29), QString("#c3ccdf"));
    test::enter(&button);
    // Setting an icon while the pointer is over the button tints the new icon in the hover colour
    // straight away. half_square starts at (5, 5), so (4, 5) and (5, 20) show the hover
    // background.
    button.set_icon(fixturePath("navigation/half_square.svg"));
    QCOMPARE(pixelName(&button, 5, 5), QString("#dce1ec"));
    QCOMPARE(pixelName(&button, 5, 20), QString("#3c4454"));
    QCOMPARE(pixelName(&button, 4, 5), QString("#3c4454"));
    // A path that does not exist leaves no icon drawn, so (5, 5) shows only the background.
    button.set_icon(fixturePath("navigation/missing.svg"));
    QCOMPARE(pixelName(&button, 5, 5), QString("#3c4454"));
}

QTEST_MAIN(TestIconButton)
#include "test_icon_button.moc"
