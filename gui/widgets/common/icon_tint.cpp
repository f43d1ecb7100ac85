#include "gui/widgets/common/icon_tint.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <utility>

namespace vestrel {

QPixmap tintedPixmap(const QString& path, const QColor& color) {
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return pixmap;
}

// Qt decodes PNG itself, yet a read by file suffix or by format name first
// loads every image plug-in to ask whether it reads PNG.
QPixmap pngPixmap(const QString& path) {
    // Opening a pipe would wait for a writer, and a device may never end.
    if (!QFileInfo(path).isFile())
        return QPixmap();
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return QPixmap(path);
    return QPixmap::fromImage(std::move(image));
}

int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int centredOffset(int outer, int inner) {
    return (outer - inner) / 2;
}

} // namespace vestrel
