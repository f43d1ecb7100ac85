#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSize>

#include <optional>

class QPixmap;
class QWidget;

namespace vestrel {

// The shadow alone, as the plain drop-shadow effect paints it under `source`:
// the source's alpha moved by `offset`, blurred by `radius` and filled with
// `color`. The image has the source's size and device pixel ratio.
QImage dropShadowImage(const QPixmap& source, QPointF offset, qreal radius, const QColor& color);

// A drop shadow that looks exactly like QGraphicsDropShadowEffect but blurs only
// when the shadow's shape can have changed. The plain effect renders the whole
// widget tree offscreen and blurs it again on every repaint of any child; this
// one keeps the blurred shadow and paints the widget straight onto the device
// over it, so a child's repaint costs what it costs without an effect.
//
// The cached shadow is rebuilt when the widget's size, the device pixel ratio,
// the blur radius, offset or colour, or the widget's style or palette change.
// Children are assumed not to change the widget's outline on their own.
class CachedDropShadowEffect : public QGraphicsDropShadowEffect {
    Q_OBJECT
public:
    // `watched`: the widget the effect is to be installed on; its style and
    // palette changes renew the shadow. It becomes the effect's QObject parent.
    // Installed on another widget, the effect behaves as the plain one.
    explicit CachedDropShadowEffect(QWidget* watched);

    // How many times the shadow has been blurred since construction.
    int shadowBuilds() const { return shadowBuilds_; }

protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawWatched(QPainter* painter, const QTransform& world, qreal dpr);

    // What the cached shadow was built for, in device pixels.
    struct Key {
        QSize effectSize;
        QSize sourceSize;
        qreal devicePixelRatio;
        qreal blurRadius;
        QPointF offset;
        QColor color;
        bool operator==(const Key& other) const;
    };

    QPointer<QWidget> watched_;
    std::optional<Key> key_; // empty: no valid shadow
    QImage shadow_;
    int shadowBuilds_ = 0;
};

} // namespace vestrel
