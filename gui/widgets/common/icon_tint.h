#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vestrel {

// Each loader below reads only a regular file (a link to one is followed) of
// at most 16 MiB, whole, and decodes it from memory; anything else loads as a
// missing file does, silently.

// Loads an image at its natural size and paints every pixel in one colour,
// keeping each pixel's alpha. A file that does not load gives a null pixmap.
// The file is read again only when it changed (see whole_file::Identity);
// until then the last picture, or the last failure, is reused, as long as
// the recent pictures fit in 10 MiB: a larger one is read at each paint.
QPixmap tintedPixmap(const QString& path, const QColor& color);

// Loads a PNG file without asking the image plug-ins about it. A file that does
// not read as PNG loads as its content says. A file that does not load gives a
// null pixmap.
QPixmap pngPixmap(const QString& path);

// Loads every size an icon file holds (the application's "icon.ico"), and
// those of its companion for the display's pixel ratio ("icon@2x.ico"), as
// QIcon(path) takes them. A file that does not load adds nothing. Needs the
// application object, which knows the pixel ratio.
QIcon fileIcon(const QString& path);

// Offset that centres a length inside another: (outer - inner) / 2 taken in
// whole pixels toward zero, so an odd difference never draws an icon blurred.
int centredOffset(int outer, int inner);

// Python-style floor division (rounds toward minus infinity); b must not be 0.
int floorDiv(int a, int b);

} // namespace vestrel
