#pragma once

// Single pixels of what a widget paints.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace vestrel::test {

inline QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

inline QColor pixel(QWidget* w, int x, int y) {
    return pixel(w->grab().toImage(), x, y);
}

inline QColor pixel(QWidget* w, QPoint at) {
    return pixel(w, at.x(), at.y());
}

// The pixel's colour as #rrggbb, leaving its alpha out.
inline QString pixelName(QWidget* w, int x, int y) {
    return pixel(w, x, y).name();
}

// Antialiasing blends edges: colours are compared with a tolerance per channel.
inline bool near(QRgb px, const QColor& want, int tolerance = 10) {
    const QColor got(px);
    return std::abs(got.red() - want.red()) <= tolerance &&
           std::abs(got.green() - want.green()) <= tolerance &&
           std::abs(got.blue() - want.blue()) <= tolerance;
}

} // namespace vestrel::test
