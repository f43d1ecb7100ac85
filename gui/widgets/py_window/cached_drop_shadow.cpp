#include "gui/widgets/py_window/cached_drop_shadow.h"

#include <QEvent>
#include <QPaintEngine>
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
    // Installed elsewhere, nothing to shadow, or a scaled or rotated painter
    // (printing, say): the plain effect's own path.
    const QTransform world = painter->worldTransform();
    if (!watched_ || watched_->graphicsEffect() != this || !painter->device() ||
        world.type() > QTransform::TxTranslate || (blurRadius() <= 0 && offset().isNull())) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }

    // The rectangles the plain effect pads its offscreen copy to, in device pixels.
    const QRectF sourceRect = world.mapRect(QRectF(watched_->rect()));
    const QRect effectRect = boundingRectFor(sourceRect).toAlignedRect();
    const qreal dpr = painter->device()->devicePixelRatio();
    const Key key{
        effectRect.size(), sourceRect.size().toSize(), dpr, blurRadius(), offset(), color()};
    if (key_ == key) {
        painter->setWorldTransform(QTransform());
        painter->drawImage(effectRect.topLeft(), shadow_);
        painter->setWorldTransform(world);
        drawWatched(painter, world, dpr);
        return;
    }

    // The widget and its children on a transparent pixmap, as the plain effect
    // renders them (sourcePixmap() would also keep a copy in the pixmap cache).
    QPixmap source(effectRect.size() * dpr);
    source.setDevicePixelRatio(dpr);
    source.fill(Qt::transparent);
    watched_->render(&source, world.map(QPoint()) - effectRect.topLeft(), QRegion(),
                     QWidget::DrawChildren);
    shadow_ = dropShadowImage(source, offset(), blurRadius(), color());
    key_ = key;
    ++shadowBuilds_;
    painter->setWorldTransform(QTransform());
    painter->drawImage(effectRect.topLeft(), shadow_);
    painter->setWorldTransform(world);
    // Drawn as on every later paint; at a fractional device pixel ratio the
    // offscreen copy can sit a pixel off.
    drawWatched(painter, world, dpr);
}

void CachedDropShadowEffect::drawWatched(QPainter* painter, const QTransform& world, qreal dpr) {
    // Only the part being repainted (the system clip, in device pixels), straight
    // onto the device. drawSource() would do the same, but through
    // QWidget::render() onto a painter it draws the widget offset a second time.
    QRect part = watched_->rect();
    const QRegion clip = painter->paintEngine()->systemClip();
    if (!clip.isEmpty()) {
        const QRectF logical(QRectF(clip.boundingRect()).topLeft() / dpr,
                             QRectF(clip.boundingRect()).size() / dpr);
        part &= logical.toAlignedRect().translated(-world.map(QPoint()));
    }
    if (part.isEmpty())
        return;
    // render() puts the top-left corner of the part at the target offset.
    watched_->render(painter, part.topLeft(), QRegion(part), QWidget::DrawChildren);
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
