#pragma once

// Single pixels of what a widget paints, and what reached the screen.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QScreen>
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

// What the shown window's backing store holds: what reached the screen.
// grab() paints afresh, so it cannot see a repaint that was never asked for.
inline QImage onScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage();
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
