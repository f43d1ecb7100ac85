#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace vestrel {

// Loads an image at its natural size and paints every pixel in one colour,
// keeping each pixel's alpha. A file that does not load gives a null pixmap.
QPixmap tintedPixmap(const QString& path, const QColor& color);

// Loads a PNG file without asking the image plug-ins about it. A file that does
// not read as PNG loads as its content says. Only a regular file (a link to one
// is followed) of at most 16 MiB is read; anything else gives a null pixmap, as
// a missing file does.
QPixmap pngPixmap(const QString& path);

// Offset that centres a length inside another: (outer - inner) / 2 taken in
// whole pixels toward zero, so an odd difference never draws an icon blurred.
int centredOffset(int outer, int inner);

// Python-style floor division (rounds toward minus infinity); b must not be 0.
int floorDiv(int a, int b);

} // namespace vestrel
