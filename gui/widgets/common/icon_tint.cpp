#include "gui/widgets/common/icon_tint.h"

#include "gui/core/whole_file.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace vestrel {

namespace {
// Far above any icon, so that only a foreign file is passed over.
constexpr qint64 kLargestImage = 16 * 1024 * 1024;
// An icon file names its pictures in a list that may repeat one many times.
constexpr int kMostIconPictures = 256;
// The bytes the kept images may hold, as Qt's own pixmap cache has by default:
// the icons of a window many times over. Beyond it the least recently painted
// go, and a picture larger than all of it is decoded again at each paint.
constexpr qsizetype kKeptImageBytes = 10 * 1024 * 1024;

// An image file's bytes, read as any file the program is given: a pipe there
// would stall the caller, and a device may never end. Anything but a regular
// file of a sane size counts as missing.
std::optional<QByteArray> imageBytes(const QString& path) {
    whole_file::Contents file = whole_file::read(path, kLargestImage);
    if (file.status != whole_file::Contents::Status::Read)
        return std::nullopt;
    return std::move(file.bytes);
}

// The format a file's suffix names, as Qt takes it when it opens the file.
QByteArray suffixFormat(const QString& path) {
    return QFileInfo(path).suffix().toLower().toLatin1();
}

// Hands each picture in `bytes` to `take`, decoded as `format` when that
// reader takes them, otherwise as their content says (as Qt decodes a file by
// its suffix). At most `most` pictures are decoded.
void decodeImages(QByteArray bytes, const QByteArray& format, int most,
                  const std::function<void(QImage)>& take) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader named(&buffer, format);
    // Named, the format's own reader is looked up; otherwise every image
    // plug-in is loaded until one claims the format.
    named.setAutoDetectImageFormat(false);
    QImageReader byContent;
    QImageReader* reader = &named;
    if (!named.canRead()) {
        buffer.seek(0);
        byContent.setDevice(&buffer);
        reader = &byContent;
    }
    for (int taken = 0; taken < most; ++taken) {
        QImage image = reader->read();
        if (!image.size().isValid())
            return;
        take(std::move(image));
        if (!reader->jumpToNextImage())
            return;
    }
}

QPixmap firstPicture(const QByteArray& bytes, const QByteArray& format) {
    QPixmap pixmap;
    decodeImages(bytes, format, 1,
                 [&pixmap](QImage image) { pixmap = QPixmap::fromImage(std::move(image)); });
    return pixmap;
}

// The last image decoded from each path, with the identity of the file it
// came from. A file that did not decode is kept too, as a null pixmap, so an
// icon is read and decoded again only when its file changed: a paint then
// costs the same whatever the file's size.
struct KeptImage {
    whole_file::Identity identity;
    QPixmap pixmap;
};

// What keeping an image costs, in bytes: its pixels, and the record and path
// around them, so that failures, which hold no pixels, are bounded too.
qsizetype keptBytes(const QString& path, const QPixmap& pixmap) {
    const qint64 pixels = qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
    return qsizetype(pixels + qint64(sizeof(KeptImage)) + path.size() * qint64(sizeof(QChar)));
}

QCache<QString, KeptImage>& keptImages() {
    static QCache<QString, KeptImage> kept(kKeptImageBytes);
    // Pixmaps go before the application that made them.
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { keptImages().clear(); });
        return true;
    }();
    Q_UNUSED(clearedAtExit);
    return kept;
}

QPixmap imagePixmap(const QString& path) {
    QCache<QString, KeptImage>& kept = keptImages();
    const std::optional<whole_file::Identity> now = whole_file::identify(path);
    if (!now || now->size > kLargestImage) {
        kept.remove(path);
        return QPixmap();
    }
    if (const KeptImage* image = kept.object(path); image && image->identity == *now)
        return image->pixmap;
    whole_file::Contents file = whole_file::read(path, kLargestImage);
    if (file.status != whole_file::Contents::Status::Read) {
        kept.remove(path);
        return QPixmap();
    }
    const QPixmap pixmap = firstPicture(file.bytes, suffixFormat(path));
    const qsizetype bytes = keptBytes(path, pixmap);
    if (bytes <= kKeptImageBytes)
        kept.insert(path, new KeptImage{file.identity, pixmap}, bytes);
    else
        kept.remove(path);
    return pixmap;
}

// Where an icon file holds one size more than once, the picture of the most
// colours is kept, as Qt's own icon loader keeps it.
int icoDepth(const QImage& image) {
    const QString depth = image.text(QStringLiteral("_q_icoOrigDepth"));
    return depth.isEmpty() ? 32 : depth.toInt();
}

// The pictures of an icon file, drawn for the pixel ratio `ratio`.
void addIconPictures(QIcon& icon, const QString& path, qreal ratio) {
    const std::optional<QByteArray> bytes = imageBytes(path);
    if (!bytes)
        return;
    QList<QImage> kept; // one per size
    decodeImages(*bytes, suffixFormat(path), kMostIconPictures, [&kept](QImage image) {
        const auto same = std::find_if(kept.begin(), kept.end(), [&image](const QImage& k) {
            return k.size() == image.size();
        });
        if (same == kept.end())
            kept << std::move(image);
        else if (icoDepth(image) > icoDepth(*same))
            *same = std::move(image);
    });
    for (const QImage& image : kept) {
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
}
} // namespace

QPixmap tintedPixmap(const QString& path, const QColor& color) {
    QPixmap pixmap = imagePixmap(path);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return pixmap;
}

// Qt decodes PNG itself; read by the file's name, a PNG would first have every
// image plug-in loaded to be asked whether it reads PNG.
QPixmap pngPixmap(const QString& path) {
    const std::optional<QByteArray> bytes = imageBytes(path);
    return bytes ? firstPicture(*bytes, QByteArrayLiteral("png")) : QPixmap();
}

QIcon fileIcon(const QString& path) {
    QIcon icon;
    addIconPictures(icon, path, 1.0);
    // Beside it, the pictures for the display's pixel ratio ("icon@2x.ico").
    qreal ratio = 1.0;
    const QString scaled = qt_findAtNxFile(path, qApp->devicePixelRatio(), &ratio);
    if (scaled != path)
        addIconPictures(icon, scaled, ratio);
    return icon;
}

int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int centredOffset(int outer, int inner) {
    return (outer - inner) / 2;
}

} // namespace vestrel
