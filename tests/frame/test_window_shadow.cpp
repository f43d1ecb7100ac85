// The real MainWindow on the emulated ZR4 drawn with the frame's kept shadow
// against the same window with a plain drop-shadow effect on the frame, in the
// states a user reaches: every control drawn whole, the shadow the same. And
// what is on screen after a change of the shadow's settings against a full
// repaint: nothing of the old shadow left.
#include "support/emulated_main_window.h" // before Qt

#include "gui/uis/windows/main_window/functions_main_window.h"
#include "gui/uis/windows/main_window/panel_state_file.h"
#include "gui/widgets/drop_shadow.h"
#include "gui/widgets/py_knob/py_knob.h"
#include "gui/widgets/py_push_button/py_push_button.h"
#include "gui/widgets/py_title_bar/py_title_bar.h"
#include "gui/widgets/py_window/py_window.h"
#include "main_window.h"

#include "support/drive_time.h"
#include "support/image_difference.h"
#include "support/pixels.h"
#include "support/stored_panel_state.h"

#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QtTest>

using namespace vestrel;
using vestrel::test::differingArea;
using vestrel::test::finish;
using vestrel::test::holdAt;
using vestrel::test::maxDifference;
using vestrel::test::onScreen;
using vestrel::test::settle;
using vestrel::test::writeState;

namespace {

// The two paths blur the same alpha with the same filter; what is left is
// rounding where the kept shadow is composed from its pieces.
const int kTolerance = 2;

enum class Step {
    Nothing,
    DimOn,
    KnobTurned,
    Resized,
    Maximised,
    MaximisedAndRestored,
    LeftColumnOpened,
    RightColumnOpened,
    BothColumnsOpened,
};

// Toggles a side column and moves its animation to the end, painting a few
// moments on the way as the clock would.
void toggleColumn(void (*toggle)(MainWindowHost&), MainWindow& window) {
    toggle(window);
    QVERIFY(window.group);
    const int duration = window.group->totalDuration();
    for (int quarter : {1, 2, 3}) {
        holdAt(*window.group, duration * quarter / 4);
        settle();
    }
    finish(*window.group);
    settle();
}

void apply(Step step, MainWindow& window) {
    switch (step) {
    case Step::Nothing:
        break;
    case Step::DimOn:
        QTest::mouseClick(window.DIM_button, Qt::LeftButton);
        break;
    case Step::KnobTurned:
        // Each step repaints the knob alone on the shown window.
        for (int value : {-60, -41, -40}) {
            window.speaker_knob->set_value(value);
            window.speaker_knob->repaint();
        }
        break;
    case Step::Resized:
        window.resize(window.size() + QSize(120, 70));
        break;
    case Step::Maximised:
        window.ui.title_bar->maximize_restore();
        break;
    case Step::MaximisedAndRestored:
        window.ui.title_bar->maximize_restore();
        settle();
        window.ui.title_bar->maximize_restore();
        break;
    case Step::LeftColumnOpened:
        toggleColumn(MainFunctions::toggle_left_column, window);
        break;
    case Step::RightColumnOpened:
        toggleColumn(MainFunctions::toggle_right_column, window);
        break;
    case Step::BothColumnsOpened:
        toggleColumn(MainFunctions::toggle_left_column, window);
        toggleColumn(MainFunctions::toggle_right_column, window);
        break;
    }
    settle();
}

// The offscreen screen does not clear a translucent window's store before a
// repaint, so each paint would blend over the last one. On a light opaque
// ground every repaint starts from defined pixels and the shadow shows as much
// as on a desktop.
// Shows the window there and paints it whole; false when it never shows.
bool showOnOpaqueGround(MainWindow& window) {
    window.setAttribute(Qt::WA_TranslucentBackground, false);
    window.setAttribute(Qt::WA_NoSystemBackground, false);
    window.setPalette(QPalette(QColor(230, 230, 230)));
    window.setAutoFillBackground(true);
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    settle();
    window.repaint();
    return true;
}

const QByteArray kAllOn = "[DEFAULT]\nmicvolume = 30\nmicint = 1\nmic20db = 1\nmic48v = 1\n"
                          "speakervolume = -30\nmutestatus = 1\ndimstatus = 0\n\n";

QString describe(const QImage& kept, const QImage& plain, int tolerance = kTolerance) {
    const QRect area = differingArea(kept, plain, tolerance);
    return QStringLiteral("largest channel difference %1 (sizes %2x%3, %4x%5), differing in %6,%7 "
                          "%8x%9")
        .arg(maxDifference(kept, plain))
        .arg(kept.width())
        .arg(kept.height())
        .arg(plain.width())
        .arg(plain.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

} // namespace

Q_DECLARE_METATYPE(Step)

enum class ShadowChange { BlurRadius, Offset, Colour, Disabled, Deleted };
Q_DECLARE_METATYPE(ShadowChange)

class WindowShadowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString failure = session.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    void init() {
        session.window.reset();
        QDir(panel_state::stateFolder()).removeRecursively();
    }
    void cleanupTestCase() { session.stop(); }

    // The window as painted on screen (partial repaints included) and as grabbed,
    // against the plain effect painting it all anew.
    void looksAsWithPlainEffect_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<Step>("step");
        QTest::newRow("first start") << QByteArray() << Step::Nothing;
        QTest::newRow("every button on") << kAllOn << Step::Nothing;
        QTest::newRow("DIM on") << kAllOn << Step::DimOn;
        QTest::newRow("knob turned") << kAllOn << Step::KnobTurned;
        QTest::newRow("resized") << kAllOn << Step::Resized;
        QTest::newRow("maximised") << kAllOn << Step::Maximised;
        QTest::newRow("maximised and restored") << kAllOn << Step::MaximisedAndRestored;
        QTest::newRow("left column opened") << kAllOn << Step::LeftColumnOpened;
        QTest::newRow("right column opened") << QByteArray() << Step::RightColumnOpened;
        QTest::newRow("both columns opened") << kAllOn << Step::BothColumnsOpened;
    }
    void looksAsWithPlainEffect() {
        QFETCH(QByteArray, stored);
        QFETCH(Step, step);
        if (!stored.isEmpty())
            writeState(stored);
        session.openWindow();
        MainWindow& window = *session.window;
        QVERIFY(showOnOpaqueGround(window));
        if (!stored.isEmpty())
            QCOMPARE(window.Button_20db->value, 1);

        apply(step, window);
        const QImage keptScreen = onScreen(window);
        const QImage keptGrab = window.grab().toImage();

        PyWindow* frame = window.ui.window;
        QVERIFY(frame->shadow);
        QCOMPARE(frame->shadow->blurRadius(), 20.0);
        QCOMPARE(frame->shadow->offset(), QPointF(0, 0));
        QCOMPARE(frame->shadow->color(), QColor(0, 0, 0, 160));
        frame->shadow->setEnabled(false);
        installDropShadow(frame, 20, QColor(0, 0, 0, 160));
        window.repaint();
        settle();
        const QImage plainScreen = onScreen(window);
        const QImage plainGrab = window.grab().toImage();

        const int screenDifference = maxDifference(keptScreen, plainScreen);
        QVERIFY2(screenDifference >= 0 && screenDifference <= kTolerance,
                 qPrintable("on screen: " + describe(keptScreen, plainScreen)));
        const int grabDifference = maxDifference(keptGrab, plainGrab);
        QVERIFY2(grabDifference >= 0 && grabDifference <= kTolerance,
                 qPrintable("grabbed: " + describe(keptGrab, plainGrab)));
    }

    // A change of the shadow's settings repaints wherever the old or the new
    // shadow lies: outside the frame and through its rounded corners.
    void settingsChangeLeavesNothingStale_data() {
        QTest::addColumn<ShadowChange>("change");
        QTest::newRow("smaller blur") << ShadowChange::BlurRadius;
        QTest::newRow("offset") << ShadowChange::Offset;
        QTest::newRow("colour") << ShadowChange::Colour;
        QTest::newRow("disabled") << ShadowChange::Disabled;
        QTest::newRow("deleted") << ShadowChange::Deleted;
    }
    void settingsChangeLeavesNothingStale() {
        QFETCH(ShadowChange, change);
        session.openWindow();
        MainWindow& window = *session.window;
        QVERIFY(showOnOpaqueGround(window));
        const QImage before = onScreen(window);

        PyWindow* frame = window.ui.window;
        QVERIFY(frame->shadow);
        switch (change) {
        case ShadowChange::BlurRadius:
            frame->shadow->setBlurRadius(5);
            break;
        case ShadowChange::Offset:
            frame->shadow->setOffset(15, 15);
            break;
        case ShadowChange::Colour:
            frame->shadow->setColor(QColor(200, 0, 40, 220));
            break;
        case ShadowChange::Disabled:
            frame->shadow->setEnabled(false);
            break;
        case ShadowChange::Deleted:
            delete frame->shadow;
            break;
        }
        settle();
        const QImage shown = onScreen(window);
        window.repaint();
        settle();
        const QImage whole = onScreen(window);

        QVERIFY2(maxDifference(before, whole) > kTolerance, "the change shows no difference");
        // One drawing path: the same pixels, whatever was repainted.
        QVERIFY2(maxDifference(shown, whole) == 0,
                 qPrintable("on screen against a full repaint: " + describe(shown, whole, 0)));
    }

private:
    test::EmulatedMainWindow session;
};

QTEST_MAIN(WindowShadowTest)
#include "test_window_shadow.moc"
