// The strip containers: their look, their strip row and their shadow.

#include "gui/core/errors.h"
#include "gui/core/json_themes.h"
#include "gui/uis/windows/main_window/mixer.h"
#include "support/chrome_host.h"
#include "support/moved_widgets.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using namespace vestrel;

// Each slot builds its own Mixer, so no state carries from one test to the next. Each _data slot
// feeds rows to the slot of the same name.
class TestMixer : public QObject {
    Q_OBJECT

private slots:
    void defaultsLookAndStructure();
    void madeUnderItsParent_data();
    void madeUnderItsParent();
    void captionAndContentsPaintedInThemeColour();
    void stripsLineUpAndScroll();
    void shadowFollowsWidthAtTheCall();
    void shadowReplacedByAnotherEffect_data();
    void shadowReplacedByAnotherEffect();
    void missingThemeColoursFailConstruction_data();
    void missingThemeColoursFailConstruction();
    void frameIsEmpty();
};

// A default-built container is checked field by field: the fixed 260 height, the vertical caption,
// the theme-coloured backgrounds, the scroll area's exact stylesheet and the layout order. Any
// change to those strings or sizes fails here.
void TestMixer::defaultsLookAndStructure() {
    Mixer mixer;
    QCOMPARE(mixer.objectName(), QString("Mixer"));
    QCOMPARE(mixer.parentWidget(), nullptr);
    QCOMPARE(mixer.minimumHeight(), 260);
    QCOMPARE(mixer.maximumHeight(), 260);
    QCOMPARE(mixer.styleSheet(), QString("border-radius: 6px;"));

    QCOMPARE(mixer.label->text(), QString("I\nN\nP\nU\nT"));
    QCOMPARE(mixer.label->alignment(), Qt::AlignCenter);
    QCOMPARE(mixer.label->minimumWidth(), 10);
    QCOMPARE(mixer.label->maximumWidth(), 10);
    QCOMPARE(mixer.label->maximumHeight(), 260);
    // The expected colour is read from the same theme the container loaded, so the test follows
    // whatever the theme holds rather than a fixed value.
    const QString darkFour = themeColor(mixer.themes, "dark_four");
    QCOMPARE(mixer.label->styleSheet(),
             "color: '#666666'; font-size: 8pt; background-color: " + darkFour + ";");

    QCOMPARE(mixer.scroll_area->parentWidget(), &mixer);
    QCOMPARE(mixer.scroll_area->objectName(), QString("scroll_area"));
    QCOMPARE(mixer.scroll_area->maximumHeight(), 260);
    QVERIFY(mixer.scroll_area->widgetResizable());
    QCOMPARE(mixer.scroll_area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(mixer.scroll_area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(mixer.scroll_area->widget(), mixer.outPutScrollAreaWidgetContents);
    QCOMPARE(mixer.outPutScrollAreaWidgetContents->styleSheet(),
             "#outPutScrollAreaWidgetContents{border: 0px;background-color: " + darkFour + ";}");

    // The stylesheet is first checked in pieces (its start, its end, the #scroll_area block and
    // the three blank-line breaks), so a mismatch shows which part moved before the full
    // comparison.
    const QString sheet = mixer.scroll_area->styleSheet();
    QVERIFY(sheet.startsWith("\n\n    QScrollBar:horizontal {\n        border: none;\n"));
    QVERIFY(sheet.endsWith("stop:1 rgba(0, 0, 0, 30));\n    }\n\n"));
    QVERIFY(sheet.contains("    }\n\n    #scroll_area {\n"));
    QCOMPARE(sheet.count("\n\n"), 3);
    QCOMPARE(sheet,
             QString("\n\n"
                     "    QScrollBar:horizontal {\n"
                     "        border: none;\n"
                     "        background: #272c36;\n"
                     "        height: 10px;\n"
                     "        margin: 0px 15px 0px 15px;\n"
                     "        border-radius: 5px;\n"
                     "    }\n"
                     "    QScrollBar::handle:horizontal {\n"
                     "        background-color: #1b1e23;\n"
                     "        min-width: 30px;\n"
                     "        border-radius: 5px;\n"
                     "    }\n"
                     "    QScrollBar::handle:horizontal:hover {\n"
                     "        background-color: #009999;\n"
                     "    }\n"
                     "    QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal {\n"
                     "        border: none;\n"
                     "        background: none;\n"
                     "    }\n"
                     "    QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {\n"
                     "        background: none;\n"
                     "    }\n"
                     "\n"
                     "    #scroll_area {\n"
                     "        border: none;\n"
                     "        background-color: qlineargradient(spread:pad, x1:0, y1:0, "
                     "x2:0.3, y2:0.7, stop:0 rgba(255, 255, 255, 30), stop:1 rgba(0, 0, 0, "
                     "30));\n"
                     "    }\n"
                     "\n"));

    // Caption, 1-px gap, scroll area, in that order.
    QCOMPARE(mixer.layout_->count(), 3);
    QCOMPARE(mixer.layout_->itemAt(0)->widget(), mixer.label);
    QCOMPARE(mixer.layout_->itemAt(1)->spacerItem()->sizeHint().width(), 1);
    QCOMPARE(mixer.layout_->itemAt(2)->widget(), mixer.scroll_area);
    // With zero spacing, the 1-px spacer is the only gap between the caption and the scroll area.
    QCOMPARE(mixer.layout_->spacing(), 0);

    // The strip row is scroll_area_layout, nested as the first item of verticalLayout_5; a fresh
    // container holds no strips in it.
    QCOMPARE(mixer.verticalLayout_5->objectName(), QString("verticalLayout_5"));
    QCOMPARE(mixer.scroll_area_layout->objectName(), QString("scroll_area_layout"));
    QCOMPARE(mixer.verticalLayout_5->itemAt(0)->layout(), mixer.scroll_area_layout);
    QCOMPARE(mixer.scroll_area_layout->count(), 0);
}

// Each part is made under the widget it ends in; a container made under its
// parent has the shadow of one made apart.
void TestMixer::madeUnderItsParent_data() {
    QTest::addColumn<bool>("underParent");
    QTest::newRow("made apart") << false;
    QTest::newRow("made under its parent") << true;
}

void TestMixer::madeUnderItsParent() {
    // Each row builds the same container, once with a parent and once without, and expects the
    // same parts and the same shadow.
    QFETCH(bool, underParent);
    // The recorder is made before the container, so every part made during construction is covered
    // by the moves.moved checks below.
    test::MovedWidgets moves;
    QWidget parent;
    auto* mixer = new Mixer(QStringLiteral("O\nU\nT"), 200, underParent ? &parent : nullptr);
    // Owns the container only when it has no parent; otherwise the QWidget parent deletes it, and
    // a second delete would free it twice.
    const std::unique_ptr<Mixer> apart(underParent ? nullptr : mixer);
    QCOMPARE(mixer->parentWidget(), underParent ? &parent : nullptr);
    QCOMPARE(mixer->label->parentWidget(), mixer);
    QCOMPARE(mixer->scroll_area->parentWidget(), mixer);
    // QScrollArea shows its widget inside its viewport, so the viewport is the parent expected for
    // the contents.
    QCOMPARE(mixer->outPutScrollAreaWidgetContents->parentWidget(), mixer->scroll_area->viewport());
    for (QWidget* w :
         {static_cast<QWidget*>(mixer), static_cast<QWidget*>(mixer->label),
          static_cast<QWidget*>(mixer->scroll_area), mixer->outPutScrollAreaWidgetContents})
        QVERIFY2(!moves.moved(w), w->metaObject()->className());
    // Both rows expect 128, so making the container under a parent does not change the blur of its
    // shadow.
    QCOMPARE(mixer->shadow->blurRadius(), 128.0);
}

// Pixels are read from a grab of the shown container, so this checks what is painted, not only the
// stylesheet text.
void TestMixer::captionAndContentsPaintedInThemeColour() {
    Mixer mixer;
    mixer.resize(400, 260);
    mixer.setGraphicsEffect(nullptr); // the shadow would blend into the pixels read here
    mixer.show();
    // Waiting for the window to be exposed lets layout and styling settle before the grab.
    QVERIFY(QTest::qWaitForWindowExposed(&mixer));
    const QColor darkFour(themeColor(mixer.themes, "dark_four"));
    const QImage image = mixer.grab().toImage();
    // Left of the caption's letters, and inside the empty contents.
    QCOMPARE(image.pixelColor(1, 5).rgb(), darkFour.rgb());
    // Point (50, 20) inside the contents is mapped into container coordinates, because the grabbed
    // image is indexed in the container's own pixels.
    const QPoint inContents = mixer.outPutScrollAreaWidgetContents->mapTo(&mixer, QPoint(50, 20));
    QCOMPARE(image.pixelColor(inContents).rgb(), darkFour.rgb());
    // The horizontal bar shows even with an empty row; no vertical bar.
    QVERIFY(mixer.scroll_area->horizontalScrollBar()->isVisible());
    QVERIFY(!mixer.scroll_area->verticalScrollBar()->isVisible());
}

// Four 100-px strips (400 px) in a container 300 px wide overflow the viewport, so the horizontal
// bar must get a positive range.
void TestMixer::stripsLineUpAndScroll() {
    Mixer mixer(QStringLiteral("O\nU\nT"), 200);
    mixer.resize(300, 200);
    QList<QWidget*> strips;
    for (int i = 0; i < 4; ++i) {
        auto* strip = new QWidget;
        strip->setFixedSize(100, 80);
        // Adding a strip to the layout is all that places it; the loop below expects the contents
        // widget as its parent.
        mixer.scroll_area_layout->addWidget(strip);
        strips.append(strip);
    }
    mixer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mixer));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(strips[i]->parentWidget(), mixer.outPutScrollAreaWidgetContents);
        QCOMPARE(strips[i]->y(), 0);
        if (i > 0)
            QVERIFY(strips[i]->x() >= strips[i - 1]->x() + 100);
    }
    // The fixed height given to the constructor (200) holds after strips are added.
    QCOMPARE(mixer.height(), 200);
    QScrollBar* bar = mixer.scroll_area->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // After scrolling to the maximum, the last strip's right edge (x 99 inside it) lies within the
    // viewport, so the range reaches the end of the row.
    QVERIFY(strips[3]->mapTo(mixer.scroll_area->viewport(), QPoint(99, 0)).x() <
            mixer.scroll_area->viewport()->width());
}

// The blur is worked out once, when the shadow is made. Resizing leaves it alone,
// add_shadow(false) keeps the current effect, and add_shadow(true) replaces it using the width at
// that call.
void TestMixer::shadowFollowsWidthAtTheCall() {
    Mixer mixer;
    // QPointer clears itself when the effect is deleted, which is how the check after
    // add_shadow(true) sees that the first shadow was replaced.
    QPointer<QGraphicsDropShadowEffect> first = mixer.shadow;
    QVERIFY(first);
    QCOMPARE(mixer.graphicsEffect(), first.data());
    QCOMPARE(first->blurRadius(), 128.0); // 0.2 of a new top-level widget's 640 px
    QCOMPARE(first->offset(), QPointF(0, 0));
    QCOMPARE(first->color(), QColor(themeColor(mixer.themes, "mixer_color_bg")));

    mixer.resize(1000, 260);
    // Resizing to 1000 px does not update a shadow that already exists.
    QCOMPARE(first->blurRadius(), 128.0);
    // With false, the existing shadow stays as the widget's effect.
    mixer.add_shadow(false);
    QCOMPARE(mixer.graphicsEffect(), first.data());

    mixer.add_shadow(true);
    QVERIFY(!first); // replaced and released
    QCOMPARE(mixer.graphicsEffect(), mixer.shadow);
    // 0.2 × 1000 px = 200, taken from the width at the add_shadow(true) call.
    QCOMPARE(mixer.shadow->blurRadius(), 200.0);
}

// Another effect (or none) in place of the shadow deletes it: the container
// lets go of it, keeps the caller's effect and makes a fresh shadow when asked.
void TestMixer::shadowReplacedByAnotherEffect_data() {
    QTest::addColumn<bool>("another");
    QTest::newRow("another effect") << true;
    QTest::newRow("no effect") << false;
}

void TestMixer::shadowReplacedByAnotherEffect() {
    QFETCH(bool, another);
    Mixer mixer;
    QGraphicsEffect* other = another ? new QGraphicsOpacityEffect : nullptr;
    // Qt's setGraphicsEffect deletes the previous effect, so the shadow pointer must read null
    // straight after.
    mixer.setGraphicsEffect(other);
    QVERIFY(!mixer.shadow);

    mixer.resize(500, 260);
    mixer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mixer));
    // With false, no shadow is made even though none exists, and the caller's effect (or none)
    // stays in place.
    mixer.add_shadow(false);
    QCOMPARE(mixer.graphicsEffect(), other);
    QVERIFY(!mixer.shadow);

    mixer.add_shadow(true);
    QVERIFY(mixer.shadow);
    QVERIFY(mixer.graphicsEffect() == mixer.shadow);
    // Shown at 500 px wide, the new blur is 0.2 × 500 = 100.
    QCOMPARE(mixer.shadow->blurRadius(), 100.0);
    QCOMPARE(mixer.shadow->color(), QColor(themeColor(mixer.themes, "mixer_color_bg")));
}

void TestMixer::missingThemeColoursFailConstruction_data() {
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<QString>("key");
    QTest::newRow("no dark_four") << QByteArray(R"({"app_color": {"mixer_color_bg": "#000"}})")
                                  << "dark_four";
    QTest::newRow("no mixer_color_bg")
        << QByteArray(R"({"app_color": {"dark_four": "#000"}})") << "mixer_color_bg";
}

void TestMixer::missingThemeColoursFailConstruction() {
    QFETCH(QByteArray, theme);
    QFETCH(QString, key);
    // A temporary app folder supplies a theme holding only one of the two colours the container
    // reads.
    test::TempAppFolder app;
    app.writeTheme(Json::parse(theme.toStdString()));
    // Widgets are counted before construction, so any part left alive after the throw shows as a
    // larger count below.
    const QWidgetList before = QApplication::allWidgets();
    try {
        Mixer mixer;
        QFAIL("construction should fail");
    } catch (const ConfigError& e) {
        QVERIFY2(QString(e.what()).contains(key), e.what());
        // The message leads with the theme file's path, then names the missing key.
        QVERIFY2(QString(e.what()).startsWith(app.themePath() + ": "), e.what());
    }
    // Nothing made before the failure outlives it.
    QCOMPARE(QApplication::allWidgets().size(), before.size());
}

void TestMixer::frameIsEmpty() {
    // Mixer_Frame is checked with no title, with a title, and with a parent; each case must hold
    // no child objects and no layout, so the title never becomes a child label.
    Mixer_Frame plain;
    Mixer_Frame titled(QStringLiteral("OUTPUT"));
    QWidget parent;
    auto* child = new Mixer_Frame(QStringLiteral("OUTPUT"), &parent);
    QCOMPARE(child->parentWidget(), &parent);
    for (Mixer_Frame* frame : {&plain, &titled, child}) {
        QVERIFY(frame->children().isEmpty());
        QCOMPARE(frame->layout(), nullptr);
    }
}

// QTEST_MAIN supplies the QApplication that every widget here needs, and runs the private slots in
// declaration order.
QTEST_MAIN(TestMixer)
#include "test_mixer.moc"
