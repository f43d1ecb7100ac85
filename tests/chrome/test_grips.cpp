// The eight resize grips: where they stand, their frames, and how an edge drag
// resizes the window, never below its minimum size.

#include "gui/widgets/py_grips/py_grips.h"

#include "support/input_events.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QTest>

using namespace vestrel;

namespace {
// A top-level window 800 x 600 at (100, 100) with minimum 400 x 300.
struct Window {
    Window() {
        // The minimum is set before the geometry; the arithmetic and drag rows rely on 400 x 300
        // as the floor.
        widget.setMinimumSize(400, 300);
        widget.setGeometry(100, 100, 800, 600);
    }
    bool show() {
        widget.show();
        // Returns whether the window was exposed, so geometry is read only after the window system
        // has placed it.
        return QTest::qWaitForWindowExposed(&widget);
    }
    QWidget widget;
};

// Returns the first frame pointer the grip set, or null when it made none, as with an unknown
// position.
QFrame* frameOf(const PyGrips& grip) {
    const Widgets& wi = grip.wi;
    for (QFrame* f :
         {wi.top_left_grip, wi.top_right_grip, wi.bottom_left_grip, wi.bottom_right_grip,
          wi.top_grip, wi.bottom_grip, wi.left_grip, wi.right_grip})
        if (f)
            return f;
    return nullptr;
}
} // namespace

class GripsTest : public QObject {
    Q_OBJECT
private slots:
    void construction_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QRect>("grip");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cursor");
        // Corners are 15 x 15 and inset 5 from the window edges: the right one sits at x = 800 −
        // 15 − 5 = 780 and the bottom one at y = 600 − 15 − 5 = 580. A cursor of −1 marks the
        // corner rows, which carry a QSizeGrip instead of a cursor shape.
        QTest::newRow("top_left") << "top_left" << QRect(5, 5, 15, 15) << QRect(0, 0, 15, 15)
                                  << "top_left_grip" << -1;
        QTest::newRow("top_right") << "top_right" << QRect(780, 5, 15, 15) << QRect(0, 0, 15, 15)
                                   << "top_right_grip" << -1;
        QTest::newRow("bottom_left") << "bottom_left" << QRect(5, 580, 15, 15)
                                     << QRect(0, 0, 15, 15) << "bottom_left_grip" << -1;
        QTest::newRow("bottom_right") << "bottom_right" << QRect(780, 580, 15, 15)
                                      << QRect(0, 0, 15, 15) << "bottom_right_grip" << -1;
        // The top strip spans the full width at y 5, 10 high; the bottom one sits at 600 − 10 =
        // 590.
        QTest::newRow("top") << "top" << QRect(0, 5, 800, 10) << QRect(0, 0, 800, 10) << "top_grip"
                             << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << "bottom" << QRect(0, 590, 800, 10) << QRect(0, 0, 800, 10)
                                << "bottom_grip" << int(Qt::SizeVerCursor);
        // The side strips start 10 down and reach past the bottom edge; their
        // frames stop 20 short of the strip's end.
        QTest::newRow("left") << "left" << QRect(0, 10, 10, 600) << QRect(0, 0, 10, 580) << "left"
                              << int(Qt::SizeHorCursor);
        QTest::newRow("right") << "right" << QRect(790, 10, 10, 600) << QRect(0, 0, 10, 580)
                               << "right" << int(Qt::SizeHorCursor);
    }
    void construction() {
        QFETCH(QString, position);
        QFETCH(QRect, grip);
        QFETCH(QRect, frame);
        QFETCH(QString, name);
        QFETCH(int, cursor);
        Window w;
        PyGrips g(&w.widget, position);
        QVERIFY(w.show());
        QCOMPARE(g.parentWidget(), &w.widget);
        // gripPlacement is checked on its own and then against the geometry the grip actually
        // received once the window was shown.
        QCOMPARE(gripPlacement(position, QSize(800, 600)), grip);
        QCOMPARE(g.geometry(), grip);
        QFrame* f = frameOf(g);
        QVERIFY(f);
        QCOMPARE(f->objectName(), name);
        QCOMPARE(f->geometry(), frame);
        if (cursor >= 0) {
            QCOMPARE(int(f->cursor().shape()), cursor);
            QVERIFY(f->findChild<QSizeGrip*>() == nullptr);
        } else {
            auto* sizeGrip = f->findChild<QSizeGrip*>();
            QVERIFY(sizeGrip);
            QCOMPARE(sizeGrip->size(), QSize(15, 15));
        }
        // Without the third argument the frame gets a coloured style, not the transparent one.
        QVERIFY(!f->styleSheet().isEmpty());
        QVERIFY(f->styleSheet() != QStringLiteral("background: transparent"));
    }

    void capsAndColours() {
        Window w;
        PyGrips top(&w.widget, QStringLiteral("top"));
        // A true third argument makes the frame transparent, for strips and corners alike.
        PyGrips left(&w.widget, QStringLiteral("left"), true);
        PyGrips corner(&w.widget, QStringLiteral("top_left"), true);
        // Strips are capped at 10 px across their thickness.
        QCOMPARE(top.maximumHeight(), 10);
        QCOMPARE(left.maximumWidth(), 10);
        QCOMPARE(frameOf(top)->styleSheet(),
                 QStringLiteral("background-color: rgb(85, 255, 255);"));
        QCOMPARE(frameOf(left)->styleSheet(), QStringLiteral("background: transparent"));
        QCOMPARE(frameOf(corner)->styleSheet(), QStringLiteral("background: transparent"));
    }

    // Corner frames keep to their corner whatever size the grip is given; the
    // top-left one stays at the origin.
    void cornerFramesFollowTheirCorner_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QPoint>("corner");
        QTest::newRow("top_left") << "top_left" << QPoint(0, 0);
        QTest::newRow("top_right") << "top_right" << QPoint(25, 0);
        QTest::newRow("bottom_left") << "bottom_left" << QPoint(0, 15);
        QTest::newRow("bottom_right") << "bottom_right" << QPoint(25, 15);
    }
    void cornerFramesFollowTheirCorner() {
        QFETCH(QString, position);
        QFETCH(QPoint, corner);
        Window w;
        PyGrips g(&w.widget, position);
        QVERIFY(w.show());
        // For a 40 x 30 grip, the right corners sit at x = 40 − 15 = 25 and the bottom ones at y =
        // 30 − 15 = 15; the frames follow only after the resize is handled, hence the retry.
        g.setGeometry(10, 10, 40, 30);
        QTRY_COMPARE(frameOf(g)->geometry(), QRect(corner, QSize(15, 15)));
    }

    // An unknown position makes no frame and no children, even after a resize, and leaves the
    // window where it was.
    void unknownPositionIsEmpty() {
        Window w;
        PyGrips g(&w.widget, QStringLiteral("middle"));
        QVERIFY(w.show());
        QCOMPARE(frameOf(g), nullptr);
        QVERIFY(g.findChildren<QWidget*>().isEmpty());
        g.resize(50, 50);
        QVERIFY(g.findChildren<QWidget*>().isEmpty());
        QCOMPARE(w.widget.geometry(), QRect(100, 100, 800, 600));
    }

    // The arithmetic on its own, window (100, 100, 800, 600), minimum 400 x 300.
    void arithmetic_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("result");
        // The top edge moves by the offset while the bottom stays at 700: down 250 gives y 350 and
        // height 350; down 450 would leave 150, so the height is held at 300 and y becomes 700 −
        // 300 = 400.
        QTest::newRow("top down 250") << "top" << 250 << QRect(100, 350, 800, 350);
        QTest::newRow("top down to the minimum") << "top" << 300 << QRect(100, 400, 800, 300);
        QTest::newRow("top down past the minimum") << "top" << 450 << QRect(100, 400, 800, 300);
        QTest::newRow("top up 40") << "top" << -40 << QRect(100, 60, 800, 640);
        QTest::newRow("bottom down 30") << "bottom" << 30 << QRect(100, 100, 800, 630);
        QTest::newRow("bottom up past the minimum")
            << "bottom" << -500 << QRect(100, 100, 800, 300);
        QTest::newRow("left in 100") << "left" << 100 << QRect(200, 100, 700, 600);
        // In by 600 would leave 200 of width, so the width is held at 400 and x becomes 900 − 400
        // = 500, keeping the right edge at 900.
        QTest::newRow("left in past the minimum") << "left" << 600 << QRect(500, 100, 400, 600);
        QTest::newRow("left out 20") << "left" << -20 << QRect(80, 100, 820, 600);
        QTest::newRow("right out 15") << "right" << 15 << QRect(100, 100, 815, 600);
        // The right edge changes only the width: 800 − 900 falls below the minimum, so the width
        // stays at 400 and x is unchanged.
        QTest::newRow("right in past the minimum") << "right" << -900 << QRect(100, 100, 400, 600);
    }
    void arithmetic() {
        QFETCH(QString, edge);
        QFETCH(int, offset);
        QFETCH(QRect, result);
        const QRect g(100, 100, 800, 600);
        const QSize minimum(400, 300);
        const QRect r = edge == "top"      ? resizedFromTop(g, minimum, offset)
                        : edge == "bottom" ? resizedFromBottom(g, minimum, offset)
                        : edge == "left"   ? resizedFromLeft(g, minimum, offset)
                                           : resizedFromRight(g, minimum, offset);
        QCOMPARE(r, result);
    }

    // The same through the window: a move on each strip, with any button held.
    void dragOnStrip_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QPoint>("local");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QRect>("result");
        // The local point's y (top and bottom strips) or x (left and right strips) is the offset,
        // as the matching arithmetic rows show: (50, 250) on the top strip moves the edge 250
        // down.
        QTest::newRow("top down 250")
            << "top" << QPoint(50, 250) << int(Qt::LeftButton) << QRect(100, 350, 800, 350);
        QTest::newRow("top far down, right button")
            << "top" << QPoint(50, 900) << int(Qt::RightButton) << QRect(100, 400, 800, 300);
        // Bottom up by 400 would leave 200 of height, so the result is held at 300 with the top
        // unchanged.
        QTest::newRow("bottom up past the minimum")
            << "bottom" << QPoint(50, -400) << int(Qt::MiddleButton) << QRect(100, 100, 800, 300);
        QTest::newRow("left in 100")
            << "left" << QPoint(100, 50) << int(Qt::LeftButton) << QRect(200, 100, 700, 600);
        QTest::newRow("right out 15")
            << "right" << QPoint(15, 50) << int(Qt::LeftButton) << QRect(100, 100, 815, 600);
    }
    void dragOnStrip() {
        QFETCH(QString, position);
        QFETCH(QPoint, local);
        QFETCH(int, buttons);
        QFETCH(QRect, result);
        Window w;
        // The strips are made transparent; the drag results match the arithmetic rows regardless.
        PyGrips g(&w.widget, position, true);
        QVERIFY(w.show());
        test::moveMouse(frameOf(g), local, Qt::MouseButtons(buttons));
        QTRY_COMPARE(w.widget.geometry(), result);
    }

    // At the minimum, further drags move nothing; the opposite edge never moves.
    void stopsAtTheMinimum() {
        Window w;
        PyGrips g(&w.widget, QStringLiteral("top"));
        QVERIFY(w.show());
        // Down by 300 reaches exactly the 300 minimum, with the top edge at 400.
        test::moveMouse(frameOf(g), QPoint(10, 300));
        QTRY_COMPARE(w.widget.geometry(), QRect(100, 400, 800, 300));
        test::moveMouse(frameOf(g), QPoint(10, 50));
        test::moveMouse(frameOf(g), QPoint(10, 1));
        // Moves of 50 and 1 down after that leave the geometry at the minimum, and the bottom
        // stays at 700.
        QCOMPARE(w.widget.geometry(), QRect(100, 400, 800, 300));
    }
};

QTEST_MAIN(GripsTest)
#include "test_grips.moc"
