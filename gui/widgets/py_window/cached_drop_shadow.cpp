#include "gui/widgets/py_window/cached_drop_shadow.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vestrel {

namespace {

// The shadow of `source` (device pixels, ratio 1) as the effect draws it, and
// where its top-left lies from the source's.
QImage sceneShadow(const QImage& source, QPointF offset, qreal radius, const QColor& color,
                   QPoint* topLeft) {
    const QRectF sourceRect(QPointF(), QSizeF(source.size()));
    QGraphicsDropShadowEffect probe;
    probe.setBlurRadius(radius);
    probe.setOffset(offset);
    const QRect shadowRect = probe.boundingRectFor(sourceRect).toAlignedRect();
    *topLeft = shadowRect.topLeft();

    // The effect draws the source over its shadow. Moved far enough to the
    // right, the shadow stands clear of the source and is taken alone. The move
    // keeps the parity of the source's place in the blurred image, which Qt's
    // blur halves before blurring: an odd move would shift that grid by a pixel.
    int apart = int(std::ceil(sourceRect.width() + 2 * radius + std::abs(offset.x()))) + 2;
    if ((apart - shadowRect.left()) % 2 != 0)
        ++apart;

    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(source));
    auto* effect = new QGraphicsDropShadowEffect;
    effect->setBlurRadius(radius);
    effect->setOffset(offset + QPointF(apart, 0));
    effect->setColor(color);
    item->setGraphicsEffect(effect);
    scene.addItem(item);

    // The whole of what the effect draws, so that nothing of it is cut at the
    // image's edges; then the shadow's part of it.
    const QRect drawn = effect->boundingRectFor(sourceRect).toAlignedRect();
    QImage whole(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    scene.render(&painter, QRectF(QPointF(), QSizeF(drawn.size())), QRectF(drawn));
    painter.end();
    return whole.copy(
        QRect(shadowRect.topLeft() + QPoint(apart, 0) - drawn.topLeft(), shadowRect.size()));
}

} // namespace

QImage dropShadowImage(const QImage& source, QPointF offset, qreal radius, const QColor& color,
                       QPoint* topLeft) {
    // The widget's effect blurs in device pixels by the radius as given, but
    // pads its image by the radius in logical units. A scene item's effect
    // draws at ratio 1 alone, so the blur is made in device pixels and placed
    // in the logical padding.
    const qreal dpr = source.devicePixelRatio();
    QImage deviceSource = source;
    deviceSource.setDevicePixelRatio(1);
    QPoint deviceTopLeft;
    const QImage deviceShadow =
        sceneShadow(deviceSource, offset * dpr, radius, color, &deviceTopLeft);

    QGraphicsDropShadowEffect probe;
    probe.setBlurRadius(radius);
    probe.setOffset(offset);
    const QRect shadowRect =
        probe.boundingRectFor(QRectF(QPointF(), QSizeF(source.size()) / dpr)).toAlignedRect();
    if (topLeft)
        *topLeft = shadowRect.topLeft();
    QImage shadow((QSizeF(shadowRect.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(deviceTopLeft - (QPointF(shadowRect.topLeft()) * dpr).toPoint(),
                      deviceShadow);
    painter.end();
    shadow.setDevicePixelRatio(dpr);
    return shadow;
}

namespace {

// One axis of the outline: the frame's length, cut to the part kept when the
// frame is long. The first `head` units are kept as they are, the last
// `length - cut - head` too, and the `cut` units between them are the straight
// middle, each the same as the last unit of the head.
struct Axis {
    int length = 0;
    int kept = 0;
    int head = 0;
    int cut() const { return length - kept; }

    static Axis of(int length, int band) {
        Axis axis{length, length, length};
        if (length > 2 * band + 1) {
            // An even cut keeps every pixel's place in Qt's halved blur grid.
            axis.kept = 2 * band + length % 2;
            axis.head = band;
        }
        return axis;
    }
};

// A piece of an axis: the frame's [from, to) drawn from the kept [keptFrom, keptTo).
struct Span {
    int from, to, keptFrom, keptTo;
};

// The spans covering the shadow's extent [start, end) of the kept outline.
QVector<Span> spans(const Axis& axis, int start, int end) {
    QVector<Span> out{{start, axis.head, start, axis.head}};
    if (axis.cut() > 0)
        out.append({axis.head, axis.head + axis.cut(), axis.head - 1, axis.head});
    out.append({axis.head + axis.cut(), end + axis.cut(), axis.head, end});
    return out;
}

int device(int logical, qreal dpr) {
    return int(std::lround(logical * dpr));
}

} // namespace

struct CachedDropShadow::Layout {
    Axis x, y;

    Layout(QSize frame, qreal blurRadius) {
        // Beyond this the blur of a corner no longer reaches the straight middle
        // (Qt's blur falls off to rounding within its radius); the margin covers
        // the rounded corner itself.
        int band = int(std::ceil(3 * std::max<qreal>(blurRadius, 0))) + 16;
        band += band % 2;
        x = Axis::of(frame.width(), band);
        y = Axis::of(frame.height(), band);
    }
    QSize keptSize() const { return QSize(x.kept, y.kept); }
};

bool CachedDropShadow::Key::operator==(const Key& other) const {
    return frameSize == other.frameSize && devicePixelRatio == other.devicePixelRatio &&
           blurRadius == other.blurRadius && offset == other.offset && color == other.color;
}

CachedDropShadow::CachedDropShadow(QWidget* frame, QGraphicsDropShadowEffect* settings)
    : QObject(frame), frame_(frame), settings_(settings) {
    frame->installEventFilter(this);
    for (QObject* child : frame->children())
        watchChild(child);
    connect(settings, &QGraphicsDropShadowEffect::blurRadiusChanged, this,
            &CachedDropShadow::settingsChanged);
    connect(settings, &QGraphicsDropShadowEffect::offsetChanged, this,
            &CachedDropShadow::settingsChanged);
    connect(settings, &QGraphicsDropShadowEffect::colorChanged, this,
            &CachedDropShadow::settingsChanged);
    connect(settings, &QGraphicsEffect::enabledChanged, this, &CachedDropShadow::settingsChanged);
    // Queued: the settings may go in the frame's own teardown, where nothing is
    // to be repainted; this object goes with the frame, and the call with it.
    connect(settings, &QObject::destroyed, this, &CachedDropShadow::settingsChanged,
            Qt::QueuedConnection);
    watchParent();
}

void CachedDropShadow::watchParent() {
    if (parent_)
        parent_->removeEventFilter(this);
    parent_ = frame_->parentWidget();
    if (parent_)
        parent_->installEventFilter(this);
    paintedGeometry_ = frame_->geometry();
    paintedShadow_ = shadowRect(paintedGeometry_);
}

void CachedDropShadow::watchChild(QObject* child) {
    if (child->isWidgetType())
        child->installEventFilter(this);
}

void CachedDropShadow::outlineMayChange() {
    outlineChecked_ = false;
}

void CachedDropShadow::settingsChanged() {
    key_.reset();
    if (!parent_)
        return;
    // The old shadow and the new one, the frame's own area included: either
    // shows through the rounded corners.
    const QRect frameGeometry = frame_->geometry();
    const QRect shadow = shadowRect(frameGeometry);
    parent_->update(QRegion(paintedShadow_) + shadow);
    paintedGeometry_ = frameGeometry;
    paintedShadow_ = shadow;
}

QRect CachedDropShadow::shadowRect(const QRect& frameGeometry) const {
    if (!settings_)
        return frameGeometry;
    return settings_->boundingRectFor(QRectF(frameGeometry)).toAlignedRect();
}

void CachedDropShadow::updateBeneath(const QRect& frameGeometry) {
    // The frame's own area is repainted by Qt with the frame; the rest of the
    // shadow lies on the parent alone.
    if (!parent_)
        return;
    const QRect shadow = shadowRect(frameGeometry);
    QRegion ring = QRegion(paintedShadow_) - paintedGeometry_;
    ring += QRegion(shadow) - frameGeometry;
    parent_->update(ring);
    paintedGeometry_ = frameGeometry;
    paintedShadow_ = shadow;
}

bool CachedDropShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent_ && event->type() == QEvent::Paint) {
        if (settings_ && settings_->isEnabled() && frame_ && frame_->isVisibleTo(parent_)) {
            QPainter painter(parent_);
            paintBeneath(painter, static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
    if (watched == frame_) {
        switch (event->type()) {
        case QEvent::ParentChange:
            watchParent();
            break;
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            updateBeneath(frame_->geometry());
            break;
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::LayoutRequest:
            outlineMayChange();
            updateBeneath(frame_->geometry());
            break;
        case QEvent::ChildAdded:
            watchChild(static_cast<QChildEvent*>(event)->child());
            outlineMayChange();
            break;
        case QEvent::ChildRemoved:
            static_cast<QChildEvent*>(event)->child()->removeEventFilter(this);
            outlineMayChange();
            break;
        default:
            break;
        }
        return false;
    }
    // A child of the frame: it may cover or uncover a rounded corner.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        outlineMayChange();
        break;
    default:
        break;
    }
    return false;
}

QImage CachedDropShadow::renderOutline(const Layout& layout, qreal dpr) const {
    QImage outline(QSize(device(layout.x.kept, dpr), device(layout.y.kept, dpr)),
                   QImage::Format_ARGB32_Premultiplied);
    outline.setDevicePixelRatio(dpr);
    outline.fill(Qt::transparent);
    // The corner blocks of the frame with its children, as the frame paints them.
    const auto parts = [](const Axis& axis) {
        QVector<std::pair<int, int>> out{{0, axis.head}}; // (frame start, length)
        if (axis.head < axis.kept)
            out.append({axis.head + axis.cut(), axis.kept - axis.head});
        return out;
    };
    for (const auto& [xFrom, width] : parts(layout.x)) {
        for (const auto& [yFrom, height] : parts(layout.y)) {
            const QRect block(xFrom, yFrom, width, height);
            const QPoint to(xFrom > 0 ? layout.x.head : 0, yFrom > 0 ? layout.y.head : 0);
            frame_->render(&outline, to, QRegion(block), QWidget::DrawChildren);
        }
    }
    // Only the alpha makes the shadow.
    QImage alpha = outline.convertToFormat(QImage::Format_Alpha8);
    alpha.setDevicePixelRatio(dpr);
    return alpha;
}

void CachedDropShadow::paintBeneath(QPainter& painter, const QRegion& region) {
    // The blur is made in the pixels of the device painted on (the painter's
    // own device is the widget, whatever it is rendered into), a scaled
    // painter's included, as the widget's effect blurs them.
    qreal dpr = painter.paintEngine()->paintDevice()->devicePixelRatio();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() <= QTransform::TxScale && toDevice.m11() == toDevice.m22() &&
        toDevice.m11() > 0)
        dpr = toDevice.m11();
    const Key key{frame_->size(), dpr, settings_->blurRadius(), settings_->offset(),
                  settings_->color()};
    const Layout layout(frame_->size(), key.blurRadius);
    if (key.frameSize.isEmpty())
        return;

    bool remake = !(key_ == key);
    if (remake || !outlineChecked_) {
        QImage outline = renderOutline(layout, dpr);
        outlineChecked_ = true;
        if (outline != outline_) {
            outline_ = outline;
            // The shadow outside the frame changes too, beyond this paint.
            if (!remake)
                parent_->update(QRegion(shadowRect(frame_->geometry())) - region);
            remake = true;
        }
    }
    if (remake) {
        QImage source = outline_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        source.setDevicePixelRatio(dpr);
        shadow_ = dropShadowImage(source, key.offset, key.blurRadius, key.color, &shadowTopLeft_);
        key_ = key;
        ++shadowBuilds_;
    }

    // The kept blur, its straight middle stretched, pixel for pixel otherwise.
    const QPoint origin = frame_->pos();
    const QRect keptShadow(shadowTopLeft_, shadow_.size() / dpr);
    const QRect bounds = region.boundingRect();
    for (const Span& sx : spans(layout.x, keptShadow.left(), keptShadow.right() + 1)) {
        for (const Span& sy : spans(layout.y, keptShadow.top(), keptShadow.bottom() + 1)) {
            const QRect target(origin + QPoint(sx.from, sy.from),
                               origin + QPoint(sx.to - 1, sy.to - 1));
            if (target.isEmpty() || !bounds.intersects(target))
                continue;
            const int left = device(sx.keptFrom - keptShadow.left(), dpr);
            const int top = device(sy.keptFrom - keptShadow.top(), dpr);
            const int right = device(sx.keptTo - keptShadow.left(), dpr);
            const int bottom = device(sy.keptTo - keptShadow.top(), dpr);
            // A stretched middle takes one pixel's column or row.
            const int width = sx.to - sx.from == sx.keptTo - sx.keptFrom ? right - left : 1;
            const int height = sy.to - sy.from == sy.keptTo - sy.keptFrom ? bottom - top : 1;
            if (width == 1 && height == 1) {
                // The middle under the frame: one colour, filled rather than scaled.
                painter.fillRect(target,
                                 QColor::fromRgba(shadow_.pixel(right - width, bottom - height)));
                continue;
            }
            painter.drawImage(QRectF(target), shadow_,
                              QRectF(right - width, bottom - height, width, height));
        }
    }
}

} // namespace vestrel
