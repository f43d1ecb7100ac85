#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <optional>

class QGraphicsDropShadowEffect;
class QPainter;
class QWidget;

namespace vestrel {

// The shadow alone that a QGraphicsDropShadowEffect with these settings draws
// under `source` placed at the origin: `source`'s alpha moved by `offset`,
// blurred by `radius` and filled with `color`. The image covers the effect's
// bounding rectangle of the source (in the source's logical units, its top-left
// returned in `topLeft`) at the source's device pixel ratio. Blurred by the
// effect itself, through a graphics scene.
QImage dropShadowImage(const QImage& source, QPointF offset, qreal radius, const QColor& color,
                       QPoint* topLeft = nullptr);

// Draws the drop shadow of `settings` beneath `frame`, on the frame's parent,
// from a kept blur of the frame's outline. The frame and its children paint
// with no effect on them, so their own effects are drawn whole and a control's
// repaint costs what it costs without a shadow.
//
// The outline is the alpha of the frame with its children; only its corners
// can differ from a rectangle, so the blur is made of a small outline (the four
// corner blocks joined) and its straight middle stretched to the frame's size.
// It is made again when the corners' alpha, the frame's size, the device pixel
// ratio or the settings change. The settings effect is not installed anywhere;
// disabling or deleting it hides the shadow.
class CachedDropShadow : public QObject {
    Q_OBJECT
public:
    // Becomes a child of `frame`; `settings` must outlive it or be its sibling.
    CachedDropShadow(QWidget* frame, QGraphicsDropShadowEffect* settings);

    // How many times the shadow has been blurred since construction.
    int shadowBuilds() const { return shadowBuilds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layout; // where the kept pieces go

    void watchParent();
    void watchChild(QObject* child);
    void outlineMayChange();
    void settingsChanged();
    void updateBeneath(const QRect& frameGeometry);
    QRect shadowRect(const QRect& frameGeometry) const;
    void paintBeneath(QPainter& painter, const QRegion& region);
    QImage renderOutline(const Layout& layout, qreal dpr) const;

    QPointer<QWidget> frame_;
    QPointer<QWidget> parent_;
    QPointer<QGraphicsDropShadowEffect> settings_;
    QRect paintedGeometry_; // the frame's geometry the last updates were made for
    QRect paintedShadow_;   // and the shadow's area, with the settings of then

    // The kept blur and what it was made from.
    struct Key {
        QSize frameSize;
        qreal devicePixelRatio;
        qreal blurRadius;
        QPointF offset;
        QColor color;
        bool operator==(const Key& other) const;
    };
    std::optional<Key> key_;
    bool outlineChecked_ = false;
    QImage outline_; // the small outline's alpha
    QImage shadow_;  // its blur, ready to draw
    QPoint shadowTopLeft_;
    int shadowBuilds_ = 0;
};

} // namespace vestrel
