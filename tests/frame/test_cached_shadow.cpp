// The background frame's cached drop shadow against the plain drop-shadow
// effect: the same pixels, and a blur only when the shadow's shape changes.

#include "support/chrome_host.h"
#include "support/image_difference.h"
#include "support/pixels.h"

#include "gui/widgets/drop_shadow.h"
#include "gui/widgets/py_window/cached_drop_shadow.h"
#include "gui/widgets/py_window/py_window.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPalette>
#include <QTest>

using namespace vestrel;
using vestrel::test::maxDifference;
using vestrel::test::onScreen;
using vestrel::test::TempAppFolder;

namespace {

// A control inside the frame that paints one colour.
class Swatch : public QWidget {
public:
    using QWidget::QWidget;
    QColor fill = QColor(40, 200, 90);

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), fill); }
};

const QPoint kFramePos(30, 30);
const QColor kGround(230, 230, 230);
const QRect kSwatch(60, 50, 80, 40);

// The frame inside a margin wide enough for its whole shadow, with a swatch in it;
// either with its own cached shadow or with a plain effect of the same settings.
struct Scene {
    explicit Scene(bool cached) {
        // A light ground, so the shadow shows; opaque, so screen grabs are defined.
        container.setAutoFillBackground(true);
        container.setPalette(QPalette(kGround));
        PyWindow::Options options;
        options.enable_shadow = cached;
        frame = new PyWindow(nullptr, options);
        frame->setParent(&container);
        if (!cached)
            frame->shadow = installDropShadow(frame, 20, QColor(0, 0, 0, 160));
        swatch = new Swatch(frame);
        swatch->setGeometry(kSwatch);
        resize(QSize(300, 200));
    }
    void resize(QSize frameSize) {
        frame->setGeometry(QRect(kFramePos, frameSize));
        container.resize(frameSize + QSize(2 * kFramePos.x(), 2 * kFramePos.y()));
    }
    int builds() const {
        auto* cached = frame->findChild<CachedDropShadow*>();
        return cached ? cached->shadowBuilds() : -1;
    }

    QWidget container;
    PyWindow* frame = nullptr;
    Swatch* swatch = nullptr;
};

// The pixel at a point in widget coordinates, whatever the device pixel ratio.
QColor pixelAt(const QImage& image, QPoint point) {
    return image.pixelColor((QPointF(point) * image.devicePixelRatio()).toPoint());
}

QImage renderAt(QWidget& widget, qreal ratio) {
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

enum class Change {
    Nothing,
    ChildRepaint,
    ChildMoved,
    CornerCovered,
    Resize,
    OddSize,
    Small,
    SquareCorners,
    BlurRadius,
    Offset,
    Colour,
};

void apply(Change change, Scene& scene) {
    switch (change) {
    case Change::Nothing:
        break;
    case Change::ChildRepaint:
        scene.swatch->fill = QColor(220, 30, 30);
        scene.swatch->repaint();
        break;
    case Change::ChildMoved:
        scene.swatch->move(kSwatch.topLeft() + QPoint(40, 30));
        break;
    case Change::CornerCovered:
        // As a side column's square background covers the frame's rounded corner.
        scene.swatch->setGeometry(0, 0, 50, 200);
        break;
    case Change::Resize:
        scene.resize(QSize(360, 170));
        break;
    case Change::OddSize:
        scene.resize(QSize(333, 211));
        break;
    case Change::Small:
        scene.resize(QSize(120, 90));
        break;
    case Change::SquareCorners: {
        PyWindow::StyleValues square;
        square.border_radius = 0;
        scene.frame->set_stylesheet(square);
        break;
    }
    case Change::BlurRadius:
        scene.frame->shadow->setBlurRadius(7);
        break;
    case Change::Offset:
        scene.frame->shadow->setOffset(5, 8);
        break;
    case Change::Colour:
        scene.frame->shadow->setColor(QColor(0, 40, 200, 220));
        break;
    }
}

// Channels may differ by rounding only.
const int kTolerance = 2;

} // namespace

Q_DECLARE_METATYPE(Change)

class CachedShadowTest : public QObject {
    Q_OBJECT
private slots:
    void frameKeepsItsShadowSettings() {
        TempAppFolder app;
        PyWindow frame(nullptr);
        // Drawn beneath the frame: nothing is installed on it, so its children's
        // own effects draw whole.
        QVERIFY(frame.findChild<CachedDropShadow*>());
        QCOMPARE(frame.graphicsEffect(), nullptr);
        QVERIFY(frame.shadow);
        QCOMPARE(frame.shadow->blurRadius(), 20.0);
        QCOMPARE(frame.shadow->offset(), QPointF(0, 0));
        QCOMPARE(frame.shadow->color(), QColor(0, 0, 0, 160));
    }

    // The settings belong to whoever deletes them; the frame's pointer then
    // reads empty instead of pointing at freed memory.
    void deletedShadowSettingsLeaveNoDanglingPointer() {
        TempAppFolder app;
        PyWindow frame(nullptr);
        QVERIFY(frame.shadow);
        delete frame.shadow;
        QVERIFY(!frame.shadow);
    }

    // grab() after each change matches the plain effect; only a change of the
    // shadow's shape blurs again.
    void grabMatchesPlainEffect_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("nothing") << Change::Nothing << false;
        QTest::newRow("child repainted") << Change::ChildRepaint << false;
        QTest::newRow("child moved inside") << Change::ChildMoved << false;
        QTest::newRow("corner covered by a child") << Change::CornerCovered << true;
        QTest::newRow("frame resized") << Change::Resize << true;
        QTest::newRow("odd size") << Change::OddSize << true;
        QTest::newRow("small frame") << Change::Small << true;
        QTest::newRow("square corners") << Change::SquareCorners << true;
        QTest::newRow("blur radius") << Change::BlurRadius << true;
        QTest::newRow("offset") << Change::Offset << true;
        QTest::newRow("colour") << Change::Colour << true;
    }
    void grabMatchesPlainEffect() {
        QFETCH(Change, change);
        QFETCH(bool, rebuilt);
        TempAppFolder app;
        Scene cached(true);
        Scene plain(false);
        const QImage before = cached.container.grab().toImage();
        QVERIFY(maxDifference(before, plain.container.grab().toImage()) <= kTolerance);
        QCOMPARE(cached.builds(), 1);

        apply(change, cached);
        apply(change, plain);
        const QImage after = cached.container.grab().toImage();
        const int difference = maxDifference(after, plain.container.grab().toImage());
        QVERIFY2(difference >= 0 && difference <= kTolerance,
                 qPrintable(QStringLiteral("largest channel difference %1").arg(difference)));
        QCOMPARE(cached.builds(), rebuilt ? 2 : 1);
        if (rebuilt)
            QVERIFY(after != before);
        // Grabbing again reuses the shadow.
        QVERIFY(maxDifference(cached.container.grab().toImage(), after) <= kTolerance);
        QCOMPARE(cached.builds(), rebuilt ? 2 : 1);
    }

    // Painting on a device of another pixel ratio blurs for that ratio.
    void devicePixelRatioChange() {
        TempAppFolder app;
        Scene cached(true);
        Scene plain(false);
        for (const qreal ratio : {2.0, 1.0, 2.0}) {
            const QImage image = renderAt(cached.container, ratio);
            QVERIFY(maxDifference(image, renderAt(plain.container, ratio)) <= kTolerance);
            QCOMPARE(image.pixelColor(QPoint(8, 8) * ratio), kGround);
        }
        QCOMPARE(cached.builds(), 3);
    }

    // A painter scaled by 2 draws what a device of pixel ratio 2 shows: the frame
    // whole and its shadow blurred in the device's pixels. (The plain effect
    // draws the frame unscaled and cut off there.)
    void scaledPainter() {
        TempAppFolder app;
        Scene cached(true);
        QImage scaled(cached.container.size() * 2, QImage::Format_ARGB32_Premultiplied);
        scaled.fill(Qt::transparent);
        QPainter painter(&scaled);
        painter.scale(2, 2);
        cached.container.render(&painter);
        painter.end();
        QImage ratio2 = renderAt(cached.container, 2);
        ratio2.setDevicePixelRatio(1);
        QVERIFY(maxDifference(scaled, ratio2) <= kTolerance);
        QCOMPARE(pixelAt(scaled, (kFramePos + kSwatch.bottomRight()) * 2), QColor(40, 200, 90));
        QCOMPARE(cached.builds(), 1);
    }

    // Corners of the frame: the shadow shows through the rounded ones and the
    // border covers the square ones.
    void cornersFollowTheRadius() {
        TempAppFolder app;
        Scene scene(true);
        const QPoint corner = kFramePos;
        const QColor rounded = pixelAt(scene.container.grab().toImage(), corner);
        QVERIFY2(rounded.lightness() < kGround.lightness() - 4 && rounded.lightness() > 100,
                 qPrintable(rounded.name() + " is not the shadow on the ground"));
        apply(Change::SquareCorners, scene);
        QCOMPARE(pixelAt(scene.container.grab().toImage(), corner), QColor("#343b48"));
    }

    // On screen a child's repaint paints only its own region: the pixels must
    // still match the plain effect, and nothing is blurred again.
    void screenRepaintMatchesPlainEffect() {
        TempAppFolder app;
        Scene cached(true);
        Scene plain(false);
        for (Scene* scene : {&cached, &plain}) {
            scene->container.show();
            QVERIFY(QTest::qWaitForWindowExposed(&scene->container));
        }
        const int builds = cached.builds();
        QVERIFY(builds >= 1);
        QVERIFY(maxDifference(onScreen(cached.container), onScreen(plain.container)) <=
                kTolerance);

        for (Scene* scene : {&cached, &plain})
            apply(Change::ChildRepaint, *scene);
        const QImage repainted = onScreen(cached.container);
        QCOMPARE(pixelAt(repainted, kFramePos + kSwatch.center()), QColor(220, 30, 30));
        QVERIFY(maxDifference(repainted, onScreen(plain.container)) <= kTolerance);
        for (int i = 0; i < 5; ++i)
            cached.swatch->repaint();
        // The whole window repainted over the kept shadow.
        for (Scene* scene : {&cached, &plain})
            scene->container.repaint();
        QVERIFY(maxDifference(onScreen(cached.container), onScreen(plain.container)) <=
                kTolerance);
        QCOMPARE(cached.builds(), builds);

        for (Scene* scene : {&cached, &plain}) {
            apply(Change::SquareCorners, *scene);
            scene->frame->repaint();
        }
        // The shadow outside the frame follows with the posted repaint.
        QCoreApplication::processEvents();
        QCOMPARE(cached.builds(), builds + 1);
        QVERIFY(maxDifference(onScreen(cached.container), onScreen(plain.container)) <=
                kTolerance);
    }
};

QTEST_MAIN(CachedShadowTest)
#include "test_cached_shadow.moc"
