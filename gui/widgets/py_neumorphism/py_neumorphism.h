#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPixmap>
#include <QPointF>
#include <QRadialGradient>
#include <QRectF>

#include <array>
#include <optional>

namespace vestrel {

// Where the soft frame lies: around the widget's rectangle or within it.
enum class NeumorphismPlacement { Outside, Inside };

// The widest band an effect paints; larger distances are held to it. It keeps the
// tile arithmetic within int and the four corner tiles at a few megabytes.
inline constexpr int neumorphismMaxDistance = 512;

// Side of the square corner tiles: the band width plus the clip radius.
int neumorphismTileSide(int distance, int clipRadius);

// Where a tile's ramp reaches its clip-radius end, as a fraction of the tile side.
double neumorphismGradStart(int distance, int clipRadius);

// The four corners in clockwise order from the top left.
inline constexpr std::array<Qt::Corner, 4> neumorphismCornerOrder = {
    Qt::TopLeftCorner, Qt::TopRightCorner, Qt::BottomRightCorner, Qt::BottomLeftCorner};

// Number of clockwise quarter turns from the top-left corner to `corner`.
int neumorphismCornerShift(Qt::Corner corner);

// The corner with this enumeration value (0 to 3); throws std::invalid_argument otherwise.
Qt::Corner neumorphismCorner(int value);

// Where one draw puts the source pixmap, the four bands and the four tiles (top-left
// corners), in device coordinates.
struct NeumorphismGeometry {
    QPointF sourcePos;
    QRectF leftRect;
    QRectF topRect;
    QRectF rightRect;
    QRectF bottomRect;
    QPointF topLeftPos;
    QPointF topRightPos;
    QPointF bottomRightPos;
    QPointF bottomLeftPos;
};

NeumorphismGeometry neumorphismGeometry(NeumorphismPlacement placement, const QRectF& source,
                                        int distance, int clipRadius);

// Constructor arguments; the default origin differs between the two effects.
template <Qt::Corner DefaultOrigin> struct NeumorphismOptions {
    int distance = 4;
    QColor lightColor = QColor("#FFFFFF");
    QColor darkColor = QColor("#7d7d7d");
    int clipRadius = 4;
    Qt::Corner origin = DefaultOrigin;
};

namespace detail {

// The whole behaviour of both effects; each effect class is this with its placement.
// It declares no signals, so it carries no meta-object of its own.
template <NeumorphismPlacement Placement> class NeumorphismEffect : public QGraphicsEffect {
public:
    static constexpr std::array<Qt::Corner, 4> _cornerShift = neumorphismCornerOrder;

    QRectF boundingRectFor(const QRectF& rect) const override;

    int distance() const { return _distance; }
    // A value equal to the current one changes nothing; the width is held from 1 to
    // neumorphismMaxDistance.
    void setDistance(int distance);
    int clipRadius() const { return _clipRadius; }
    // Truncated toward zero and kept from 0 to the distance; NaN is refused.
    void setClipRadius(double radius);
    Qt::Corner origin() const { return _origin; }
    void setOrigin(Qt::Corner origin);
    // The corner's enumeration value; one that names no corner is refused, changing nothing.
    void setOrigin(int origin);
    // Takes colours and global colour constants alike; always rebuilds and repaints.
    void setColors(const QColor& color1, const QColor& color2);

    const QGradientStops& lightSideStops() const { return lightSideStops_; }
    const QGradientStops& shadowSideStops() const { return shadowSideStops_; }
    const QGradientStops& cornerStops() const { return cornerStops_; }
    const QPixmap& topLeft() const { return topLeft_; }
    const QPixmap& topRight() const { return topRight_; }
    const QPixmap& bottomRight() const { return bottomRight_; }
    const QPixmap& bottomLeft() const { return bottomLeft_; }

protected:
    NeumorphismEffect(int distance, const QColor& lightColor, const QColor& darkColor,
                      int clipRadius, Qt::Corner origin);

    void draw(QPainter* painter) override;

private:
    void _setClipRadius(double radius);
    void _setColors(const QColor& color1, const QColor& color2);
    void _setOrigin(Qt::Corner origin);
    void _setDistance(int distance);
    QPixmap _getCornerPixmap(const QRectF& rect, const QGradient& grad1,
                             const std::optional<QGradient>& grad2 = std::nullopt) const;

    int _distance = 1;
    int _clipRadius = 0;
    Qt::Corner _origin;
    QColor _baseStart;
    QColor _baseStop;
    QColor _shadowStart;
    QColor _shadowStop;
    QGradientStops lightSideStops_;
    QGradientStops shadowSideStops_;
    QGradientStops cornerStops_;
    QLinearGradient _leftGradient;
    QLinearGradient _topGradient;
    QLinearGradient _rightGradient;
    QLinearGradient _bottomGradient;
    QRadialGradient _radial;
    QConicalGradient _conical;
    QPixmap topLeft_;
    QPixmap topRight_;
    QPixmap bottomRight_;
    QPixmap bottomLeft_;
};

extern template class NeumorphismEffect<NeumorphismPlacement::Outside>;
extern template class NeumorphismEffect<NeumorphismPlacement::Inside>;

} // namespace detail

// Clips the widget to a rounded rectangle and paints a soft light and dark band around it.
class OutsideNeumorphismEffect : public detail::NeumorphismEffect<NeumorphismPlacement::Outside> {
    Q_OBJECT
public:
    using Options = NeumorphismOptions<Qt::TopLeftCorner>;
    explicit OutsideNeumorphismEffect(const Options& options = Options());
};

// Clips the widget to a rounded rectangle and paints a soft light and dark band over its
// edges, within its rectangle.
class InsideNeumorphismEffect : public detail::NeumorphismEffect<NeumorphismPlacement::Inside> {
    Q_OBJECT
public:
    using Options = NeumorphismOptions<Qt::BottomRightCorner>;
    explicit InsideNeumorphismEffect(const Options& options = Options());
};

} // namespace vestrel
