/*
 * Qt Test cases for the outside and inside neumorphism graphics effects. They cover how distance
 * and clip radius are clamped at construction and by setters, the four corner tile pixmaps each
 * effect builds, the free geometry helpers, and what a grabbed widget or rendered scene actually
 * shows. Effects are wrapped in Recording, which counts draw calls and keeps the painter state. A
 * helper either owns the effect through a unique_ptr (withEffect) or hands it to a widget
 * (makeEffectFor with Host). Pure red, green, blue and black let side() sort any grabbed pixel
 * into light, dark or neither.
 */
#include "gui/widgets/py_neumorphism/py_neumorphism.h"
#include "support/drive_time.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QtTest>

#include <limits>
#include <memory>
#include <stdexcept>

using namespace vestrel;

// Registering the enum lets it serve as a QTest column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(NeumorphismPlacement)

namespace {

constexpr auto Outside = NeumorphismPlacement::Outside;
constexpr auto Inside = NeumorphismPlacement::Inside;

// Light is pure red and dark pure green, so side() can classify a pixel by comparing only those
// two channels; the blue widget and black background both fall to "none".
const QColor kLight(255, 0, 0);
const QColor kDark(0, 255, 0);
const QColor kWidget(0, 0, 255);
const QColor kBackground(0, 0, 0);

// Counts the toolkit's calls of draw and keeps the painter's state around the last one.
template <class Effect> class Recording : public Effect {
public:
    using Effect::Effect;
    // Incremented on each draw; tests reset it to zero before acting so only later paints count.
    int draws = 0;
    // Captured when the toolkit calls draw, to be compared with exitTransform after the effect has
    // painted.
    QTransform entryTransform;
    QTransform exitTransform;
    // Read after the base draw returns, so these show the pen and brush the effect leaves on the
    // painter.
    Qt::PenStyle exitPen = Qt::SolidLine;
    QBrush exitBrush;

protected:
    // Delegates to the real effect between the two snapshots, so entry and exit state bracket
    // exactly one paint.
    void draw(QPainter* painter) override {
        ++draws;
        entryTransform = painter->worldTransform();
        Effect::draw(painter);
        exitTransform = painter->worldTransform();
        exitPen = painter->pen().style();
        exitBrush = painter->brush();
    }
};

// Returns a raw pointer from new; the caller must give it an owner, either a unique_ptr or a
// widget through setGraphicsEffect.
template <class Effect>
Recording<Effect>* makeEffect(int distance, int clipRadius, Qt::Corner origin) {
    typename Effect::Options options;
    options.distance = distance;
    options.clipRadius = clipRadius;
    options.lightColor = kLight;
    options.darkColor = kDark;
    options.origin = origin;
    return new Recording<Effect>(options);
}

// An effect of the given placement, for a widget to own.
QGraphicsEffect* makeEffectFor(NeumorphismPlacement placement, int distance, int clipRadius,
                               Qt::Corner origin) {
    // Any placement other than Outside yields the inside effect.
    if (placement == Outside)
        return makeEffect<OutsideNeumorphismEffect>(distance, clipRadius, origin);
    return makeEffect<InsideNeumorphismEffect>(distance, clipRadius, origin);
}

// Builds an effect of the given placement, hands it to f and deletes it.
template <class F>
void withEffect(NeumorphismPlacement placement, int distance, int clipRadius, Qt::Corner origin,
                F&& f) {
    // The two effect classes are distinct types, so each branch instantiates the generic callable
    // separately. The unique_ptr deletes the effect when f returns, so f must not keep a reference
    // to it.
    if (placement == Outside) {
        std::unique_ptr<Recording<OutsideNeumorphismEffect>> e(
            makeEffect<OutsideNeumorphismEffect>(distance, clipRadius, origin));
        f(*e);
    } else {
        std::unique_ptr<Recording<InsideNeumorphismEffect>> e(
            makeEffect<InsideNeumorphismEffect>(distance, clipRadius, origin));
        f(*e);
    }
}

// Keys in the fixed order top-left, top-right, bottom-right, bottom-left; a key that differs after
// a call shows that tile was rebuilt.
template <class Effect> QList<qint64> tileKeys(const Effect& effect) {
    return {effect.topLeft().cacheKey(), effect.topRight().cacheKey(),
            effect.bottomRight().cacheKey(), effect.bottomLeft().cacheKey()};
}

// A widget that is one plain colour, so every pixel of a grab can be told apart.
class SolidWidget : public QWidget {
public:
    explicit SolidWidget(const QColor& color, QWidget* parent = nullptr)
        : QWidget(parent), color_(color) {}

protected:
    // The whole rect is filled with one colour, so any pixel that differs from it was painted by
    // the effect.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

// A black host with one blue child at kChild carrying the effect, shown offscreen.
const QRect kChild(30, 25, 60, 50);

// window is destroyed with the Host; child is deleted by Qt as window's child, and the effect goes
// with the child once set on it.
struct Host {
    SolidWidget window{kBackground};
    SolidWidget* child = new SolidWidget(kWidget, &window);

    // The window is shown so it can be exposed; grab then renders the child with its effect
    // applied.
    explicit Host(QGraphicsEffect* effect) {
        window.resize(120, 100);
        child->setGeometry(kChild);
        child->setGraphicsEffect(effect);
        window.show();
    }
    QImage grab() { return window.grab().toImage(); }
};

// Which of the two frame colours a grabbed pixel leans to.
QString side(const QColor& c) {
    // A 40-step margin is required: pure red (255, 0, 0) gives "light", while the blue widget (0,
    // 0, 255) or a faint blend near black gives "none".
    if (c.red() > c.green() + 40)
        return "light";
    if (c.green() > c.red() + 40)
        return "dark";
    return "none";
}

// Used only to build readable row names from the corner enum.
const char* cornerName(Qt::Corner c) {
    return QMetaEnum::fromType<Qt::Corner>().valueToKey(c);
}

const char* placementName(NeumorphismPlacement p) {
    return p == Outside ? "outside" : "inside";
}

} // namespace

// Each slot with a _data twin runs once per row that twin adds; QFETCH reads that row's columns.
class TestNeumorphism : public QObject {
    Q_OBJECT

private slots:
    void defaults();
    void constructionClamps_data();
    void constructionClamps();
    void setters_data();
    void setters();
    void refusedValues();
    void setColorsRebuilds();
    void gradStart_data();
    void gradStart();
    void tilesPerOrigin_data();
    void tilesPerOrigin();
    void tilePixels_data();
    void tilePixels();
    void geometry_data();
    void geometry();
    void boundingRectFor();
    void grabbedFrame_data();
    void grabbedFrame();
    void grabbedClipAndMargin_data();
    void grabbedClipAndMargin();
    void painterStateRestored();
};

// Default construction gives each placement its own origin but shares the rest: distance and clip
// 4, white and grey ramps fading to transparent, corner stops grey at both ends and clear in the
// middle half, and tiles of side 4 + 4 = 8.
void TestNeumorphism::defaults() {
    OutsideNeumorphismEffect outside;
    InsideNeumorphismEffect inside;
    QCOMPARE(outside.origin(), Qt::TopLeftCorner);
    QCOMPARE(inside.origin(), Qt::BottomRightCorner);
    auto check = [](const auto& e) {
        QCOMPARE(e.distance(), 4);
        QCOMPARE(e.clipRadius(), 4);
        QCOMPARE(e.lightSideStops(),
                 QGradientStops({{0.0, QColor("#FFFFFF")}, {1.0, QColor(255, 255, 255, 0)}}));
        QCOMPARE(e.shadowSideStops(),
                 QGradientStops({{0.0, QColor("#7d7d7d")}, {1.0, QColor(125, 125, 125, 0)}}));
        QCOMPARE(e.cornerStops(), QGradientStops({{0.0, QColor("#7d7d7d")},
                                                  {0.25, QColor(125, 125, 125, 0)},
                                                  {0.75, QColor(125, 125, 125, 0)},
                                                  {1.0, QColor("#7d7d7d")}}));
        QCOMPARE(e.topLeft().size(), QSize(8, 8));
        QVERIFY(e.parent() == nullptr);
    };
    check(outside);
    check(inside);
}

void TestNeumorphism::constructionClamps_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("clip");
    QTest::addColumn<int>("expDistance");
    QTest::addColumn<int>("expClip");
    QTest::addColumn<int>("tileSide");
    // The row lambda wraps the new row in std::ref so it returns a reference rather than a copy,
    // letting the values that follow land in that row; each row name starts with the placement.
    for (auto p : {Outside, Inside}) {
        auto row = [&](const char* name) {
            return std::ref(QTest::addRow("%s %s", placementName(p), name) << p);
        };
        row("defaults") << 4 << 4 << 4 << 4 << 8;
        // The clip radius is held to the distance before the distance is raised to 1.
        row("distance 0 gives 1, clip 0") << 0 << 4 << 1 << 0 << 1;
        // Clip -1 is held to 0 and distance -2 raised to 1, so the tiles are 1 + 0 = 1 pixel
        // square.
        row("negatives") << -2 << -1 << 1 << 0 << 1;
        // Clip 10 is cut to the distance 3, giving a tile side of 3 + 3 = 6.
        row("clip above distance is cut") << 3 << 10 << 3 << 3 << 6;
        row("clip 0") << 5 << 0 << 5 << 0 << 5;
        const int most = neumorphismMaxDistance;
        const int huge = std::numeric_limits<int>::max();
        // Both are capped at neumorphismMaxDistance, so the tile side doubles it; this also shows
        // the side is not summed from the unclamped values.
        row("huge distance and clip are held") << huge << huge << most << most << 2 * most;
        row("huge distance, small clip") << huge << 3 << most << 3 << most + 3;
    }
}

// Every one of the four tiles must be a square whose side is the clamped distance plus the clamped
// clip.
void TestNeumorphism::constructionClamps() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(int, distance);
    QFETCH(int, clip);
    QFETCH(int, expDistance);
    QFETCH(int, expClip);
    QFETCH(int, tileSide);
    withEffect(placement, distance, clip, Qt::TopLeftCorner, [&](auto& e) {
        QCOMPARE(e.distance(), expDistance);
        QCOMPARE(e.clipRadius(), expClip);
        for (const QPixmap* tile : {&e.topLeft(), &e.topRight(), &e.bottomRight(), &e.bottomLeft()})
            QCOMPARE(tile->size(), QSize(tileSide, tileSide));
    });
}

// Each row starts from a shown widget carrying a fresh effect, applies one setter and
// checks the result, whether the tiles were rebuilt and whether the widget was repainted.
void TestNeumorphism::setters_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("clip");
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("arg");
    QTest::addColumn<int>("expDistance");
    QTest::addColumn<int>("expClip");
    QTest::addColumn<bool>("changes");
    // 1e300 is far beyond the int range; it reaches setClipRadius as a double.
    const double huge = 1e300;
    for (auto p : {Outside, Inside}) {
        auto row = [&](const char* name) {
            return std::ref(QTest::addRow("%s %s", placementName(p), name) << p);
        };
        // Lowering the distance to 2 pulls the clip of 4 down with it, so the tiles shrink to 4.
        row("distance down lowers clip") << 4 << 4 << "distance" << 2.0 << 2 << 2 << true;
        row("distance up keeps clip") << 2 << 2 << "distance" << 6.0 << 6 << 2 << true;
        row("distance 3 under clip 5") << 5 << 5 << "distance" << 3.0 << 3 << 3 << true;
        row("same distance") << 4 << 4 << "distance" << 4.0 << 4 << 4 << false;
        // The largest int is exactly representable as a double, so the cast back to int during the
        // run restores it before clamping.
        row("huge distance is held")
            << 4 << 4 << "distance" << double(std::numeric_limits<int>::max())
            << neumorphismMaxDistance << 4 << true;
        // Compared as passed in: 0 differs from the stored 1, so it rebuilds every time.
        row("distance 0 at 1") << 1 << 0 << "distance" << 0.0 << 1 << 0 << true;
        row("clip above distance") << 4 << 4 << "clip" << 10.0 << 4 << 4 << true;
        row("clip negative") << 4 << 4 << "clip" << -3.0 << 4 << 0 << true;
        // 2.9 is truncated toward zero, not rounded, giving 2.
        row("clip fraction truncated") << 4 << 4 << "clip" << 2.9 << 4 << 2 << true;
        row("clip -0.5 truncated to 0") << 4 << 4 << "clip" << -0.5 << 4 << 0 << true;
        // The huge value is held to the distance of 4, although the clip started at 1.
        row("clip huge") << 4 << 1 << "clip" << huge << 4 << 4 << true;
        row("same clip") << 4 << 4 << "clip" << 4.0 << 4 << 4 << false;
        // The value 1.0 is cast to int and passed as a number, which the run expects to become
        // Qt::TopRightCorner.
        row("origin as number 1") << 4 << 4 << "origin" << 1.0 << 4 << 4 << true;
        // A negative argument tells the run to set the origin to the one it already has.
        row("same origin") << 4 << 4 << "origin" << -1.0 << 4 << 4 << false;
        // Even unchanged colours count as a change: the tiles are rebuilt and a repaint follows.
        row("same colours") << 4 << 4 << "colors" << 0.0 << 4 << 4 << true;
    }
}

void TestNeumorphism::setters() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(int, distance);
    QFETCH(int, clip);
    QFETCH(QString, op);
    QFETCH(double, arg);
    QFETCH(int, expDistance);
    QFETCH(int, expClip);
    QFETCH(bool, changes);

    // The Host takes ownership of the effect, so it is deleted when run returns.
    auto run = [&](auto* effect) {
        Host host(effect);
        // Waiting for exposure, then for the first draw, then draining pending events ensures that
        // the draw count reset just after starts from a settled widget.
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QTRY_VERIFY(effect->draws > 0);
        QCoreApplication::processEvents();
        effect->draws = 0;
        const QList<qint64> before = tileKeys(*effect);

        // Distance is cast to int here while the clip is passed as a double, so the fraction rows
        // test the effect's own truncation.
        if (op == "distance")
            effect->setDistance(static_cast<int>(arg));
        else if (op == "clip")
            effect->setClipRadius(arg);
        else if (op == "origin" && arg < 0)
            effect->setOrigin(effect->origin());
        else if (op == "origin") {
            effect->setOrigin(static_cast<int>(arg));
            QCOMPARE(effect->origin(), Qt::TopRightCorner);
        } else
            effect->setColors(Qt::red, Qt::green); // the colours it already has

        QCOMPARE(effect->distance(), expDistance);
        QCOMPARE(effect->clipRadius(), expClip);
        // Expected tile side is distance plus clip, for example 2 + 2 = 4 in the row that lowers
        // the distance.
        const int side = expDistance + expClip;
        QCOMPARE(effect->bottomRight().size(), QSize(side, side));
        const QList<qint64> after = tileKeys(*effect);
        // All four tiles must change together, or none of them.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(after[i] != before[i], changes);
        if (changes) {
            // QTRY_VERIFY keeps the event loop running until the repaint arrives or it times out.
            QTRY_VERIFY(effect->draws > 0);
        } else {
            // A repaint the setter asked for would be delivered here.
            test::settle();
            QCOMPARE(effect->draws, 0);
        }
    };
    // Each placement starts from its default origin, so only the numeric row moves it, to the
    // top-right corner.
    const Qt::Corner origin = placement == Outside ? Qt::TopLeftCorner : Qt::BottomRightCorner;
    if (placement == Outside)
        run(makeEffect<OutsideNeumorphismEffect>(distance, clip, origin));
    else
        run(makeEffect<InsideNeumorphismEffect>(distance, clip, origin));
}

// Out-of-range corners 4 and -1 and a NaN clip must each throw std::invalid_argument and leave
// origin, clip and every tile untouched.
void TestNeumorphism::refusedValues() {
    for (auto p : {Outside, Inside}) {
        withEffect(p, 4, 3, Qt::TopLeftCorner, [&](auto& e) {
            const QList<qint64> before = tileKeys(e);
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, e.setOrigin(4));
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, e.setOrigin(-1));
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                     e.setClipRadius(std::numeric_limits<double>::quiet_NaN()));
            QCOMPARE(e.origin(), Qt::TopLeftCorner);
            QCOMPARE(e.clipRadius(), 3);
            QCOMPARE(tileKeys(e), before);
        });
    }
}

// setColors makes each ramp run from the colour at 0 to the same colour fully transparent at 1;
// dark blue is (0, 0, 128).
void TestNeumorphism::setColorsRebuilds() {
    OutsideNeumorphismEffect e;
    e.setColors(Qt::yellow, Qt::darkBlue);
    QCOMPARE(e.lightSideStops(),
             QGradientStops({{0.0, QColor(Qt::yellow)}, {1.0, QColor(255, 255, 0, 0)}}));
    QCOMPARE(e.shadowSideStops(),
             QGradientStops({{0.0, QColor(Qt::darkBlue)}, {1.0, QColor(0, 0, 128, 0)}}));
    // The tiles follow at once: the all-light tile is yellow, the all-dark one dark blue.
    const QImage tl = e.topLeft().toImage();
    const QImage br = e.bottomRight().toImage();
    // rgb() reports the colour as opaque, so only the channels are compared; both points lie where
    // the ramp is opaque.
    QCOMPARE(tl.pixelColor(7, 3).rgb(), QColor(Qt::yellow).rgb());
    QCOMPARE(br.pixelColor(0, 4).rgb(), QColor(Qt::darkBlue).rgb());
}

// The tile side is distance plus clip, and gradStart is clip divided by side as a real: 1 / 5 =
// 0.2, 2 / 7 in the last row, and 0 whenever the clip is 0.
void TestNeumorphism::gradStart_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("clip");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("gradStart");
    QTest::newRow("defaults") << 4 << 4 << 8 << 0.5;
    QTest::newRow("clip lowered to width 3") << 3 << 3 << 6 << 0.5;
    QTest::newRow("clip 0") << 4 << 0 << 4 << 0.0;
    QTest::newRow("clip 1") << 4 << 1 << 5 << 0.2;
    QTest::newRow("clip 1, width 1") << 1 << 1 << 2 << 0.5;
    QTest::newRow("real division") << 5 << 2 << 7 << 2.0 / 7.0;
}

void TestNeumorphism::gradStart() {
    QFETCH(int, distance);
    QFETCH(int, clip);
    QFETCH(int, side);
    QFETCH(double, gradStart);
    QCOMPARE(neumorphismTileSide(distance, clip), side);
    QCOMPARE(neumorphismGradStart(distance, clip), gradStart);
}

// One row for each placement and each corner, taken in the order of neumorphismCornerOrder.
void TestNeumorphism::tilesPerOrigin_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<Qt::Corner>("origin");
    for (auto p : {Outside, Inside})
        for (Qt::Corner c : neumorphismCornerOrder)
            QTest::addRow("%s %s", placementName(p), cornerName(c)) << p << c;
}

// Whatever the origin, every tile stays a square of the tile side and the all-light
// tile sits at the origin, the all-dark one opposite.
void TestNeumorphism::tilesPerOrigin() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(Qt::Corner, origin);
    // The starting origin always differs from the target, so setOrigin has to rebuild the tiles.
    const Qt::Corner start = origin == Qt::TopLeftCorner ? Qt::BottomLeftCorner : Qt::TopLeftCorner;
    // Distance 5 and clip 3 give 8-pixel tiles.
    withEffect(placement, 5, 3, start, [&](auto& e) {
        e.setOrigin(origin);
        QCOMPARE(e.origin(), origin);
        const std::array<const QPixmap*, 4> tiles = {&e.topLeft(), &e.topRight(), &e.bottomRight(),
                                                     &e.bottomLeft()};
        for (const QPixmap* tile : tiles)
            QCOMPARE(tile->size(), QSize(8, 8));
        // Sample each tile on its diagonal, half-way along the ramp.
        const int shift = neumorphismCornerShift(origin);
        auto diagonal = [&](int corner) {
            const QImage img = tiles[corner]->toImage();
            // Steps in from the outer corner: past the inside disc cut, short of the outside hole.
            const int near = placement == Outside ? 4 : 3;
            // far = 7 - near mirrors the point across the 8-pixel tile, so each corner's sample
            // sits the same distance from its own outer corner.
            const int far = 7 - near;
            const QPoint points[4] = {{near, near}, {far, near}, {far, far}, {near, far}};
            return side(img.pixelColor(points[corner]));
        };
        QCOMPARE(diagonal(shift), QString("light"));
        QCOMPARE(diagonal((shift + 2) % 4), QString("dark"));
    });
}

void TestNeumorphism::tilePixels_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<int>("clip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("minAlpha");
    QTest::addColumn<int>("maxAlpha");
    // The top-left tile with origin TopLeftCorner, width 4: arc centre at (s, s).
    QTest::newRow("outside hole at arc centre") << Outside << 4 << QPoint(7, 7) << 0 << 0;
    // Opaque from the clip radius on: catches a gradStart of 0 from integer division.
    QTest::newRow("outside just past the hole") << Outside << 4 << QPoint(7, 3) << 200 << 255;
    QTest::newRow("outside beyond the ramp") << Outside << 4 << QPoint(0, 0) << 0 << 0;
    // With clip 0, gradStart is 0, so alpha already fades at (3, 3) and should sit between the two
    // bounds.
    QTest::newRow("outside clip 0 ramp starts at arc centre")
        << Outside << 0 << QPoint(3, 3) << 180 << 240;
    QTest::newRow("outside clip 1 has no hole") << Outside << 1 << QPoint(4, 4) << 255 << 255;
    QTest::newRow("inside opaque at the edge") << Inside << 4 << QPoint(7, 0) << 200 << 255;
    QTest::newRow("inside faint near the clip radius") << Inside << 4 << QPoint(7, 3) << 1 << 60;
    QTest::newRow("inside cut by the disc") << Inside << 4 << QPoint(0, 0) << 0 << 0;
    QTest::newRow("inside clip 1 corner filled") << Inside << 1 << QPoint(0, 0) << 255 << 255;
    QTest::newRow("inside clip 0 corner filled") << Inside << 0 << QPoint(0, 0) << 255 << 255;
}

// Distance 4 with clip 4 gives an 8-pixel tile, with clip 1 a 5-pixel one and with clip 0 a
// 4-pixel one, so every sampled pixel lies inside the tile.
void TestNeumorphism::tilePixels() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(int, clip);
    QFETCH(QPoint, pixel);
    QFETCH(int, minAlpha);
    QFETCH(int, maxAlpha);
    withEffect(placement, 4, clip, Qt::TopLeftCorner, [&](auto& e) {
        const QColor c = e.topLeft().toImage().pixelColor(pixel);
        QVERIFY2(c.alpha() >= minAlpha && c.alpha() <= maxAlpha,
                 qPrintable(QString("alpha %1").arg(c.alpha())));
        // With the origin at the top left, any visible pixel of that tile must lean light.
        if (c.alpha() > 0)
            QCOMPARE(side(c), QString("light"));
    });
}

// For source (10, 20, 100, 50) and distance 4, the frame runs from (6, 16) to (114, 74). Outside
// with clip 4 (8-pixel tiles), the left band spans y 16 + 8 = 24 to 74 - 8 = 66, height 42.
// Inside, the bands sit within the source, so the left band spans y 28 to 62.
void TestNeumorphism::geometry_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<int>("clip");
    QTest::addColumn<QRectF>("left");
    QTest::addColumn<QRectF>("top");
    QTest::addColumn<QRectF>("right");
    QTest::addColumn<QRectF>("bottom");
    QTest::addColumn<QList<QPointF>>("tiles");
    QTest::newRow("outside") << Outside << 4 << QRectF(6, 24, 4, 42) << QRectF(14, 16, 92, 4)
                             << QRectF(110, 24, 4, 42) << QRectF(14, 70, 92, 4)
                             << QList<QPointF>{{6, 16}, {106, 16}, {106, 66}, {6, 66}};
    QTest::newRow("inside") << Inside << 4 << QRectF(10, 28, 4, 34) << QRectF(18, 20, 84, 4)
                            << QRectF(106, 28, 4, 34) << QRectF(18, 66, 84, 4)
                            << QList<QPointF>{{10, 20}, {102, 20}, {102, 62}, {10, 62}};
    QTest::newRow("outside clip 0")
        << Outside << 0 << QRectF(6, 20, 4, 50) << QRectF(10, 16, 100, 4) << QRectF(110, 20, 4, 50)
        << QRectF(10, 70, 100, 4) << QList<QPointF>{{6, 16}, {110, 16}, {110, 70}, {6, 70}};
    QTest::newRow("inside clip 0")
        << Inside << 0 << QRectF(10, 24, 4, 42) << QRectF(14, 20, 92, 4) << QRectF(106, 24, 4, 42)
        << QRectF(14, 66, 92, 4) << QList<QPointF>{{10, 20}, {106, 20}, {106, 66}, {10, 66}};
}

void TestNeumorphism::geometry() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(int, clip);
    QFETCH(QRectF, left);
    QFETCH(QRectF, top);
    QFETCH(QRectF, right);
    QFETCH(QRectF, bottom);
    QFETCH(QList<QPointF>, tiles);
    // sourcePos is (6, 16) for both placements, so the two differ only in where the bands and
    // tiles go.
    const NeumorphismGeometry g = neumorphismGeometry(placement, QRectF(10, 20, 100, 50), 4, clip);
    QCOMPARE(g.sourcePos, QPointF(6, 16));
    QCOMPARE(g.leftRect, left);
    QCOMPARE(g.topRect, top);
    QCOMPARE(g.rightRect, right);
    QCOMPARE(g.bottomRect, bottom);
    QCOMPARE((QList<QPointF>{g.topLeftPos, g.topRightPos, g.bottomRightPos, g.bottomLeftPos}),
             tiles);
}

// Both placements grow the rect by the distance on every side: 4 turns (10, 20, 100, 50) into (6,
// 16, 108, 58), and 6 turns it into (4, 14, 112, 62).
void TestNeumorphism::boundingRectFor() {
    for (auto p : {Outside, Inside}) {
        withEffect(p, 4, 4, Qt::TopLeftCorner, [](auto& e) {
            QCOMPARE(e.boundingRectFor(QRectF(10, 20, 100, 50)), QRectF(6, 16, 108, 58));
            e.setDistance(6);
            QCOMPARE(e.boundingRectFor(QRectF(10, 20, 100, 50)), QRectF(4, 14, 112, 62));
        });
    }
}

void TestNeumorphism::grabbedFrame_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<Qt::Corner>("origin");
    QTest::addColumn<QStringList>("bands"); // left, top, right, bottom
    // Each pattern lists the left, top, right and bottom bands; moving from one pattern to the
    // next rotates the two light bands one edge clockwise.
    const QStringList patterns[4] = {{"light", "light", "dark", "dark"},
                                     {"dark", "light", "light", "dark"},
                                     {"dark", "dark", "light", "light"},
                                     {"light", "dark", "dark", "light"}};
    for (auto p : {Outside, Inside})
        for (int shift = 0; shift < 4; ++shift) {
            // The corner at position shift in neumorphismCornerOrder is paired with the pattern at
            // the same position.
            const Qt::Corner c = neumorphismCornerOrder[shift];
            QTest::addRow("%s %s", placementName(p), cornerName(c)) << p << c << patterns[shift];
        }
}

// What a user sees: the bands along the edges and the corners at the origin and opposite
// it are light or dark as the origin says, and the widget shows through unchanged between.
void TestNeumorphism::grabbedFrame() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(Qt::Corner, origin);
    QFETCH(QStringList, bands);

    // Distance 6 and clip 4; the effect is owned by the host's child.
    Host host(makeEffectFor(placement, 6, 4, origin));
    const QImage img = host.grab();

    const int x = kChild.x(), y = kChild.y();
    // The child covers x 30 to 89 and y 25 to 74, so r = 90 and b = 75 are one past its edges,
    // with midX 60 and midY 50.
    const int r = x + kChild.width(), b = y + kChild.height();
    const int midX = x + kChild.width() / 2, midY = y + kChild.height() / 2;
    // Outside: the first pixel beyond each edge. Inside: the widget's own edge pixel.
    const int out = placement == Outside ? 1 : 0;
    const QPoint bandPoints[4] = {
        {x - out, midY}, {midX, y - out}, {r - 1 + out, midY}, {midX, b - 1 + out}};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(side(img.pixelColor(bandPoints[i])) == bands[i],
                 qPrintable(QString("band %1 at (%2,%3) is %4")
                                .arg(i)
                                .arg(bandPoints[i].x())
                                .arg(bandPoints[i].y())
                                .arg(img.pixelColor(bandPoints[i]).name())));

    // On each corner's diagonal, well inside its tile's ramp.
    std::array<QPoint, 4> corners;
    // Outside samples take the pixel diagonally beyond each widget corner. Inside samples sit
    // three pixels in from each edge: x + 3 and r - 4 are both three pixels from their edges
    // because r is exclusive.
    if (placement == Outside)
        corners = {QPoint(x - 1, y - 1), QPoint(r, y - 1), QPoint(r, b), QPoint(x - 1, b)};
    else
        corners = {QPoint(x + 3, y + 3), QPoint(r - 4, y + 3), QPoint(r - 4, b - 4),
                   QPoint(x + 3, b - 4)};
    const int shift = neumorphismCornerShift(origin);
    QCOMPARE(side(img.pixelColor(corners[shift])), QString("light"));
    QCOMPARE(side(img.pixelColor(corners[(shift + 2) % 4])), QString("dark"));

    // The widget's middle is its own colour; the outside frame leaves its edges untouched.
    QCOMPARE(img.pixelColor(midX, midY), kWidget);
    // The outside frame paints only beyond the widget, so its edge pixels must stay pure blue.
    if (placement == Outside) {
        QCOMPARE(img.pixelColor(x, midY), kWidget);
        QCOMPARE(img.pixelColor(r - 1, midY), kWidget);
        QCOMPARE(img.pixelColor(midX, y), kWidget);
        QCOMPARE(img.pixelColor(midX, b - 1), kWidget);
    }
}

void TestNeumorphism::grabbedClipAndMargin_data() {
    QTest::addColumn<NeumorphismPlacement>("placement");
    QTest::addColumn<int>("clip");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("expected");
    // corner is (30, 25), beyondLeft (29, 50) and farBeyond (23, 50). With distance 6 the outside
    // band covers x 24 to 29, so farBeyond is the first pixel past it.
    const QPoint corner = kChild.topLeft();
    const QPoint beyondLeft(kChild.x() - 1, kChild.center().y());
    const QPoint farBeyond(kChild.x() - 7, kChild.center().y());
    // The rounded clip cuts the widget's corner; the disc-cut tile leaves it bare.
    QTest::newRow("inside corner cut away") << Inside << 4 << corner << kBackground;
    QTest::newRow("outside clip 0 corner kept") << Outside << 0 << corner << kWidget;
    QTest::newRow("inside paints nothing outside") << Inside << 4 << beyondLeft << kBackground;
    QTest::newRow("outside band ends at its width") << Outside << 4 << farBeyond << kBackground;
}

void TestNeumorphism::grabbedClipAndMargin() {
    QFETCH(NeumorphismPlacement, placement);
    QFETCH(int, clip);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, expected);
    // Every row uses distance 6 and the top-left origin; only placement and clip vary.
    Host host(makeEffectFor(placement, 6, clip, Qt::TopLeftCorner));
    QCOMPARE(host.grab().pixelColor(pixel), expected);
}

// A painter that comes scaled and translated leaves with the same transform; only the
// source rectangle follows it, the band stays its width in device pixels.
void TestNeumorphism::painterStateRestored() {
    // The scene is rendered into a target twice its size after a (10, 10) translation, so the
    // painter reaching the effect has a scale of 2. The item (10, 20, 100, 50) then covers (30,
    // 50) to (230, 150).
    QGraphicsScene scene(0, 0, 150, 100);
    QGraphicsRectItem* item = scene.addRect(10, 20, 100, 50, Qt::NoPen, kWidget);
    auto* effect = makeEffect<OutsideNeumorphismEffect>(4, 0, Qt::TopLeftCorner);
    item->setGraphicsEffect(effect);

    // The 320 by 220 image holds the 300 by 200 target plus the offset, so no band is clipped by
    // the image edge.
    QImage img(320, 220, QImage::Format_ARGB32_Premultiplied);
    img.fill(kBackground);
    {
        QPainter painter(&img);
        painter.translate(10, 10);
        scene.render(&painter, QRectF(0, 0, 300, 200), QRectF(0, 0, 150, 100));
    }
    // Exactly one draw, so the recorded state belongs to this single render.
    QCOMPARE(effect->draws, 1);
    QCOMPARE(effect->entryTransform.m11(), 2.0);
    QCOMPARE(effect->exitTransform, effect->entryTransform);
    // The effect leaves no pen and the bottom band's vertical gradient brush, with shadow stops,
    // which shows that band was painted last.
    QCOMPARE(effect->exitPen, Qt::NoPen);
    QCOMPARE(effect->exitBrush.style(), Qt::LinearGradientPattern);
    const auto* bottom = static_cast<const QLinearGradient*>(effect->exitBrush.gradient());
    QCOMPARE(bottom->start(), QPointF(0, 0));
    QCOMPARE(bottom->finalStop(), QPointF(0, 1));
    QCOMPARE(bottom->stops(), effect->shadowSideStops());

    // The item covers (30, 50)-(230, 150) in the image; the left band is x 26..29.
    QCOMPARE(img.pixelColor(30, 100), kWidget);
    // The band runs from x 26 to 29, only 4 device pixels, though the painter is scaled by 2.
    QCOMPARE(side(img.pixelColor(29, 100)), QString("light"));
    QCOMPARE(side(img.pixelColor(27, 100)), QString("light"));
    QCOMPARE(img.pixelColor(25, 100), kBackground);
    // The first pixel right of the item is in the dark band, and x 234 lies just past its 4-pixel
    // width.
    QCOMPARE(side(img.pixelColor(230, 100)), QString("dark"));
    QCOMPARE(img.pixelColor(234, 100), kBackground);
}

QTEST_MAIN(TestNeumorphism)
#include "test_neumorphism.moc"
