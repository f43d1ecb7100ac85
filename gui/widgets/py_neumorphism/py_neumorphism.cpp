/*
 * Paints a soft raised or sunken frame as a graphics effect: the widget is drawn clipped to a
 * rounded rectangle, then four gradient bands run along its edges and four cached corner tiles
 * fill the corners. One template serves both placements and is instantiated for Outside and Inside
 * here, while the free functions compute tile sizes, corner order and device-coordinate geometry.
 * Every setter funnels into _setColors, _setOrigin and _setDistance; _setDistance repaints the
 * four tile pixmaps, so any change to colours, clip radius or origin must reach it, and draw only
 * blits cached results. The origin turns which edges and corners get the light colour.
 */
#include "gui/widgets/py_neumorphism/py_neumorphism.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vestrel {

int neumorphismTileSide(int distance, int clipRadius) {
    return distance + clipRadius;
}

double neumorphismGradStart(int distance, int clipRadius) {
    const int side = neumorphismTileSide(distance, clipRadius);
    // Example: distance 4 and clip radius 4 give a side of 8 and a start of 0.5; a zero side
    // returns 0 instead of dividing by zero.
    return side == 0 ? 0.0 : static_cast<double>(clipRadius) / side;
}

int neumorphismCornerShift(Qt::Corner corner) {
    // The shift is the corner's clockwise index, which differs from Qt's enumeration values for
    // the bottom corners: BottomRightCorner gives 2, BottomLeftCorner 3.
    const auto found =
        std::find(neumorphismCornerOrder.begin(), neumorphismCornerOrder.end(), corner);
    if (found == neumorphismCornerOrder.end())
        throw std::invalid_argument("not a corner: " + std::to_string(static_cast<int>(corner)));
    return static_cast<int>(found - neumorphismCornerOrder.begin());
}

Qt::Corner neumorphismCorner(int value) {
    // Casts straight to Qt::Corner, so 0 to 3 are Qt's own values: 2 is BottomLeftCorner, whose
    // shift is 3.
    if (value < 0 || value > 3)
        throw std::invalid_argument("not a corner: " + std::to_string(value));
    return static_cast<Qt::Corner>(value);
}

NeumorphismGeometry neumorphismGeometry(NeumorphismPlacement placement, const QRectF& source,
                                        int distance, int clipRadius) {
    const double x = source.x();
    const double y = source.y();
    const double w = source.width();
    const double h = source.height();
    const double r = x + w;
    const double b = y + h;
    const double d = distance;
    const double c = clipRadius;
    const double doubleClip = 2 * c;

    NeumorphismGeometry g;
    // The toolkit pads the source pixmap by the distance on every side.
    g.sourcePos = QPointF(x - d, y - d);
    if (placement == NeumorphismPlacement::Outside) {
        // Outside, the bands lie beyond the edges and stop c short of each corner, where the tiles
        // take over. Example: source (10, 10, 100, 50), d 4, c 4 gives a left band (6, 14, 4, 42)
        // and a top-left tile at (6, 6) reaching (14, 14).
        g.leftRect = QRectF(x - d, y + c, d, h - doubleClip);
        g.topRect = QRectF(x + c, y - d, w - doubleClip, d);
        g.rightRect = QRectF(r, y + c, d, h - doubleClip);
        g.bottomRect = QRectF(x + c, b, w - doubleClip, d);
        g.topLeftPos = QPointF(x - d, y - d);
        g.topRightPos = QPointF(r - c, y - d);
        g.bottomRightPos = QPointF(r - c, b - c);
        g.bottomLeftPos = QPointF(x - d, b - c);
    } else {
        // Inside, the bands lie along the inner edges and stop c + d, the tile side, from each
        // corner, so each tile fills the corner square from the edge inward.
        g.leftRect = QRectF(x, y + c + d, d, h - doubleClip - 2 * d);
        g.topRect = QRectF(x + c + d, y, w - doubleClip - 2 * d, d);
        g.rightRect = QRectF(r - d, y + c + d, d, h - doubleClip - 2 * d);
        g.bottomRect = QRectF(x + c + d, b - d, w - doubleClip - 2 * d, d);
        g.topLeftPos = QPointF(x, y);
        g.topRightPos = QPointF(r - c - d, y);
        g.bottomRightPos = QPointF(r - c - d, b - c - d);
        g.bottomLeftPos = QPointF(x, b - c - d);
    }
    return g;
}

namespace {

QLinearGradient boundingGradient(double x1, double y1, double x2, double y2) {
    QLinearGradient gradient(x1, y1, x2, y2);
    // Coordinates become fractions of whatever rectangle is filled, so one gradient fits any band
    // size.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    return gradient;
}

QColor transparentCopy(const QColor& color) {
    QColor copy = color;
    // Same RGB at zero alpha, so a ramp to it changes only opacity.
    copy.setAlpha(0);
    return copy;
}

// Pixmaps are blitted at whole pixels, rounded down as the toolkit rounds the padded
// source pixmap's rectangle.
QPoint wholePixel(const QPointF& p) {
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

} // namespace

namespace detail {

template <NeumorphismPlacement Placement>
NeumorphismEffect<Placement>::NeumorphismEffect(int distance, const QColor& lightColor,
                                                const QColor& darkColor, int clipRadius,
                                                Qt::Corner origin)
    : QGraphicsEffect(nullptr), _origin(origin) {
    // Stop 0 lies on the widget's edge; stop 1 on the band's far side.
    if constexpr (Placement == NeumorphismPlacement::Outside) {
        // Outside, the left band's stop 0 is at x 1, its side touching the widget; inside it is at
        // x 0, the widget's own left edge.
        _leftGradient = boundingGradient(1, 0, 0, 0);
        _topGradient = boundingGradient(0, 1, 0, 0);
        _rightGradient = boundingGradient(0, 0, 1, 0);
        _bottomGradient = boundingGradient(0, 0, 0, 1);
    } else {
        _leftGradient = boundingGradient(0, 0, 1, 0);
        _topGradient = boundingGradient(0, 0, 0, 1);
        _rightGradient = boundingGradient(1, 0, 0, 0);
        _bottomGradient = boundingGradient(0, 1, 0, 0);
    }
    // Centred in the filled rectangle with half its width as radius: in a 2s square, radius s
    // around the square's centre.
    _radial = QRadialGradient(QPointF(0.5, 0.5), 0.5);
    _radial.setCoordinateMode(QGradient::ObjectBoundingMode);
    _conical = QConicalGradient(QPointF(0.5, 0.5), 0);
    _conical.setCoordinateMode(QGradient::ObjectBoundingMode);

    // The clip radius is held to the distance before the distance is raised to 1,
    // so a distance of 0 or less leaves a clip radius of 0.
    const int d = std::clamp(distance, 0, neumorphismMaxDistance);
    // Order matters: _setColors reads _origin, set in the initialiser list, and _setDistance
    // paints the tiles from the colours just set.
    _clipRadius = std::min(d, std::max(0, clipRadius));
    _setColors(lightColor, darkColor);
    _setDistance(d);
}

template <NeumorphismPlacement Placement>
QRectF NeumorphismEffect<Placement>::boundingRectFor(const QRectF& rect) const {
    // The inside effect needs the margin too: it makes the toolkit pad the source pixmap.
    return rect.adjusted(-_distance, -_distance, _distance, _distance);
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::setDistance(int distance) {
    if (distance == _distance)
        return;
    _setDistance(distance);
    // Needed because boundingRectFor grows with the distance.
    updateBoundingRect();
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::setClipRadius(double radius) {
    // Compared before truncation, so 4.5 against a radius of 4 still rebuilds; the bounding rect
    // ignores the radius, so update is enough.
    if (radius == _clipRadius)
        return;
    _setClipRadius(radius);
    update();
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::_setClipRadius(double radius) {
    if (std::isnan(radius))
        throw std::invalid_argument("clip radius is not a number");
    // Clamped while still a double, so a huge value cannot overflow the int.
    const double r = std::trunc(radius);
    // Example with distance 4: 3.7 gives 3, -2 gives 0, 1e12 gives 4; the tiles are then rebuilt
    // at the same distance.
    _clipRadius = static_cast<int>(std::min<double>(_distance, std::max(0.0, r)));
    _setDistance(_distance);
}

template <NeumorphismPlacement Placement> void NeumorphismEffect<Placement>::setOrigin(int origin) {
    // neumorphismCorner throws before anything changes.
    setOrigin(neumorphismCorner(origin));
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::setOrigin(Qt::Corner origin) {
    if (origin == _origin)
        return;
    _setOrigin(origin);
    // Tiles are rotated by the origin, so they are rebuilt after the stops move.
    _setDistance(_distance);
    update();
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::setColors(const QColor& color1, const QColor& color2) {
    _setColors(color1, color2);
    _setDistance(_distance);
    update();
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::_setColors(const QColor& color1, const QColor& color2) {
    _baseStart = color1;
    _baseStop = transparentCopy(color1);
    _shadowStart = color2;
    _shadowStop = transparentCopy(color2);
    // Edge ramps fade each colour to its transparent copy; the conical corner stops are opaque
    // dark at positions 0 and 1 and transparent from 0.25 to 0.75.
    lightSideStops_ = {{0.0, _baseStart}, {1.0, _baseStop}};
    shadowSideStops_ = {{0.0, _shadowStart}, {1.0, _shadowStop}};
    cornerStops_ = {
        {0.0, _shadowStart}, {0.25, _shadowStop}, {0.75, _shadowStop}, {1.0, _shadowStart}};
    // Reassigns the new stops to the edges for the current origin.
    _setOrigin(_origin);
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::_setOrigin(Qt::Corner origin) {
    const int shift = neumorphismCornerShift(origin);
    _origin = origin;
    // Light on the left and top edges, turned clockwise by one edge per quarter turn.
    const std::array<const QGradientStops*, 4> pattern = {&lightSideStops_, &lightSideStops_,
                                                          &shadowSideStops_, &shadowSideStops_};
    const std::array<QLinearGradient*, 4> edges = {&_leftGradient, &_topGradient, &_rightGradient,
                                                   &_bottomGradient};
    // Example: BottomRightCorner, shift 2, sends the light stops to the right and bottom edges and
    // the shadow stops to the left and top.
    for (int i = 0; i < 4; ++i)
        edges[(i + shift) % 4]->setStops(*pattern[i]);
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::_setDistance(int distance) {
    // A width of 0 would make empty tiles, hence the floor of 1.
    const int w = std::clamp(distance, 1, neumorphismMaxDistance);
    _distance = w;
    if (_clipRadius > w)
        _clipRadius = w;
    const int s = neumorphismTileSide(w, _clipRadius);
    // Each tile is one quarter of this 2s square, chosen by translating the square so that quarter
    // lands on the s-by-s pixmap; the square's centre, the arc centre, falls on the tile's inner
    // corner.
    const QRectF r(0, 0, 2 * s, 2 * s);

    // Outside ramps run from opaque at the arc radius c to transparent at radius s; inside ramps
    // run the other way, strongest toward the widget's edge.
    const double gradStart = neumorphismGradStart(_distance, _clipRadius);
    QGradientStops lightRamp;
    QGradientStops shadowRamp;
    if constexpr (Placement == NeumorphismPlacement::Outside) {
        lightRamp = {{gradStart, _baseStart}, {1.0, _baseStop}};
        shadowRamp = {{gradStart, _shadowStart}, {1.0, _shadowStop}};
    } else {
        lightRamp = {{gradStart, _baseStop}, {1.0, _baseStart}};
        shadowRamp = {{gradStart, _shadowStop}, {1.0, _shadowStart}};
    }

    _radial.setStops(lightRamp);
    const QPixmap tl = _getCornerPixmap(r, _radial);
    // The two mixed corners overlay a conical gradient composed SourceAtop: it keeps the radial
    // ramp's alpha but recolours it dark near positions 0 and 1, leaving the light ramp visible
    // between 0.25 and 0.75.
    _conical.setAngle(359.9);
    _conical.setStops(cornerStops_);
    const QPixmap tr = _getCornerPixmap(r.translated(-s, 0), _radial, _conical);
    _conical.setAngle(270);
    _conical.setStops(cornerStops_);
    const QPixmap bl = _getCornerPixmap(r.translated(0, -s), _radial, _conical);
    _radial.setStops(shadowRamp);
    // The bottom-right tile uses the dark ramp alone.
    const QPixmap br = _getCornerPixmap(r.translated(-s, -s), _radial);

    std::array<QPixmap, 4> tiles = {tl, tr, br, bl};
    const int shift = neumorphismCornerShift(_origin);
    // For another origin every tile is turned by whole quarter turns and stored shift places
    // clockwise: with shift 2 the light top-left tile, turned 180 degrees, becomes bottomRight_.
    if (shift != 0) {
        const QTransform turn = QTransform().rotate(shift * 90);
        for (QPixmap& tile : tiles)
            tile = tile.transformed(turn, Qt::SmoothTransformation);
    }
    std::array<QPixmap*, 4> stored = {&topLeft_, &topRight_, &bottomRight_, &bottomLeft_};
    for (int i = 0; i < 4; ++i)
        *stored[(i + shift) % 4] = tiles[i];
}

template <NeumorphismPlacement Placement>
QPixmap
NeumorphismEffect<Placement>::_getCornerPixmap(const QRectF& rect, const QGradient& grad1,
                                               const std::optional<QGradient>& grad2) const {
    const int s = neumorphismTileSide(_distance, _clipRadius);
    QPixmap pixmap(s, s);
    // A new QPixmap's content is undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A radius of 1 is too small for a visible cut.
    if (_clipRadius > 1) {
        QPainterPath path;
        if constexpr (Placement == NeumorphismPlacement::Outside) {
            // Odd-even fill makes the disc around the arc centre a hole.
            path.addRect(rect);
            // One pixel narrower than the 2c arc, e.g. 7 for radius 4, and centred on the arc
            // centre, where the widget's rounded corner lies.
            QRectF hole(0, 0, 2 * _clipRadius - 1, 2 * _clipRadius - 1);
            hole.moveCenter(rect.center());
            path.addEllipse(hole);
        } else {
            // Inside, the disc of radius s around the arc centre limits the ramp to a quarter
            // disc.
            path.addEllipse(rect);
        }
        painter.setClipPath(path);
    }
    painter.fillRect(rect, QBrush(grad1));
    if (grad2) {
        // SourceAtop paints the second gradient only where the first left alpha, keeping the
        // tile's shape.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(rect, QBrush(*grad2));
    }
    painter.end();
    return pixmap;
}

template <NeumorphismPlacement Placement>
void NeumorphismEffect<Placement>::draw(QPainter* painter) {
    const QTransform restoreTransform = painter->worldTransform();
    // Set before the save, so the bands below are filled without an outline.
    painter->setPen(Qt::NoPen);

    // Device coordinates, so everything below is drawn with an identity transform.
    const QRectF source = sourceBoundingRect(Qt::DeviceCoordinates);
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates);
    const NeumorphismGeometry g = neumorphismGeometry(Placement, source, _distance, _clipRadius);

    painter->save();
    painter->setTransform(QTransform());
    QPainterPath clip;
    // The source is clipped to the rounded corners the tiles surround; radius 0 gives a plain
    // rectangle.
    if (_clipRadius != 0)
        clip.addRoundedRect(source, _clipRadius, _clipRadius);
    else
        clip.addRect(source);
    painter->setClipPath(clip);
    painter->drawPixmap(wholePixel(g.sourcePos), pixmap);
    painter->restore();

    // restore brought back the original transform, so identity is set again for the
    // device-coordinate bands and tiles.
    painter->setWorldTransform(QTransform());
    painter->setBrush(_leftGradient);
    painter->drawRect(g.leftRect);
    painter->setBrush(_topGradient);
    painter->drawRect(g.topRect);
    painter->setBrush(_rightGradient);
    painter->drawRect(g.rightRect);
    painter->setBrush(_bottomGradient);
    painter->drawRect(g.bottomRect);

    painter->drawPixmap(wholePixel(g.topLeftPos), topLeft_);
    painter->drawPixmap(wholePixel(g.topRightPos), topRight_);
    painter->drawPixmap(wholePixel(g.bottomRightPos), bottomRight_);
    painter->drawPixmap(wholePixel(g.bottomLeftPos), bottomLeft_);

    // The changes after restore lie outside the save, so the entry transform is put back by hand.
    painter->setWorldTransform(restoreTransform);
}

// The header declares these two extern, so the member definitions above are compiled only here.
template class NeumorphismEffect<NeumorphismPlacement::Outside>;
template class NeumorphismEffect<NeumorphismPlacement::Inside>;

} // namespace detail

OutsideNeumorphismEffect::OutsideNeumorphismEffect(const Options& options)
    : NeumorphismEffect(options.distance, options.lightColor, options.darkColor, options.clipRadius,
                        options.origin) {}

InsideNeumorphismEffect::InsideNeumorphismEffect(const Options& options)
    : NeumorphismEffect(options.distance, options.lightColor, options.darkColor, options.clipRadius,
                        options.origin) {}

} // namespace vestrel
