#include "gui/widgets/py_window/cached_drop_shadow.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

// Qt's exported blur, the one its own drop-shadow filter uses: the cached shadow
// must come out exactly as the plain effect draws it.
QT_BEGIN_NAMESPACE
Q_WIDGETS_EXPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality,
                                   bool alphaOnly, int transposed = 0);
QT_END_NAMESPACE

namespace vestrel {

QImage dropShadowImage(const QPixmap& source, QPointF offset, qreal radius, const QColor& color) {
    QImage moved(source.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(source.devicePixelRatio());
    moved.fill(0);
    QPainter painter(&moved);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(offset, source);
    painter.end();

    QImage shadow(moved.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatio());
    shadow.fill(0);
    painter.begin(&shadow);
    qt_blurImage(&painter, moved, radius, false, true);
    painter.end();

    painter.begin(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shadow.rect(), color);
    painter.end();
    return shadow;
}

bool CachedDropShadowEffect::Key::operator==(const Key& other) const {
    return effectSize == other.effectSize && sourceSize == other.sourceSize &&
           devicePixelRatio == other.devicePixelRatio && blurRadius == other.blurRadius &&
           offset == other.offset && color == other.color;
}

CachedDropShadowEffect::CachedDropShadowEffect(QWidget* watched)
    : QGraphicsDropShadowEffect(watched), watched_(watched) {
    watched->installEventFilter(this);
}

void CachedDropShadowEffect::draw(QPainter* painter) {
    // Installed elsewhere, or nothing to shadow: the plain effect's own path.
    if (!watched_ || watched_->graphicsEffect() != this || !painter->device() ||
        (blurRadius() <= 0 && offset().isNull())) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }

    // The rectangles the plain effect pads its offscreen copy to, in device pixels.
    const QTransform world = painter->worldTransform();
    const QRectF sourceRect = world.mapRect(QRectF(watched_->rect()));
    const QRect effectRect = boundingRectFor(sourceRect).toAlignedRect();
    const qreal dpr = painter->device()->devicePixelRatio();
    const Key key{
        effectRect.size(), sourceRect.size().toSize(), dpr, blurRadius(), offset(), color()};
    // A scaled or rotated painter (printing, say) changes the shadow's shape: not kept.
    const bool keep = world.type() <= QTransform::TxTranslate;

    if (keep && key_ == key) {
        painter->setWorldTransform(QTransform());
        painter->drawImage(effectRect.topLeft(), shadow_);
        painter->setWorldTransform(world);
        // Paints only the region being repainted, straight onto the device.
        drawSource(painter);
        return;
    }

    // The widget and its children on a transparent pixmap, as the plain effect
    // renders them. sourcePixmap() would do the same but also leave the copy in
    // the pixmap cache, where drawSource() would later take it even if stale.
    QPixmap source(effectRect.size() * dpr);
    source.setDevicePixelRatio(dpr);
    source.fill(Qt::transparent);
    watched_->render(&source, world.map(QPoint()) - effectRect.topLeft(), QRegion(),
                     QWidget::DrawChildren);
    const QImage shadow = dropShadowImage(source, offset(), blurRadius(), color());
    if (keep) {
        shadow_ = shadow;
        key_ = key;
        ++shadowBuilds_;
    }
    painter->setWorldTransform(QTransform());
    painter->drawImage(effectRect.topLeft(), shadow);
    painter->drawPixmap(effectRect.topLeft(), source);
    painter->setWorldTransform(world);
}

void CachedDropShadowEffect::sourceChanged(ChangeFlags flags) {
    key_.reset();
    QGraphicsDropShadowEffect::sourceChanged(flags);
}

bool CachedDropShadowEffect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        key_.reset();
    return QGraphicsDropShadowEffect::eventFilter(watched, event);
}

} // namespace vestrel
