#pragma once

#include <QSize>
#include <QString>

namespace vestrel {

// One row of the display-scale choice.
struct DisplayScale {
    QString scaleFactor; // QT_SCALE_FACTOR
    QString fontDpi;     // QT_FONT_DPI
    QString line;        // the line printed
};

// Classifies a primary screen by its size: at least 3840x2160, at least
// 2560x1440, or smaller (both sides inclusive, both must hold).
DisplayScale chooseDisplayScale(const QSize& screenSize);

// Reads the primary screen, writes QT_SCALE_FACTOR and QT_FONT_DPI, prints the line.
// Needs the application object.
void applyDisplayScale();

// The components' load-time effects, in their order: the settings check, the
// theme path line, the USB context. Runs before the application object exists.
void loadComponents();

} // namespace vestrel
