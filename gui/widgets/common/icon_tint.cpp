#include "gui/widgets/common/icon_tint.h"

#include "gui/core/whole_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <utility>

namespace vestrel {

namespace {
// Far above any icon, so that only a foreign file is passed over.
constexpr qint64 kLargestPng = 16 * 1024 * 1024;
} // namespace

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
    // Read as any file the program is given: a pipe there would stall
    // start-up, and a device may never end.
    whole_file::Contents file = whole_file::read(path, kLargestPng);
    if (file.status != whole_file::Contents::Status::Read)
        return QPixmap();
    QBuffer buffer(&file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) {
        QPixmap other;
        other.loadFromData(file.bytes);
        return other;
    }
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
