// The shipped icon files: 8 bits per channel, only bitmap entries in the .ico,
// and the same picture as the icon as drawn (kept at 16 bits per channel in the
// fixtures) within one level of rounding. And how the program loads its icons:
// regular files only, read whole, with the pictures Qt's own loaders give.
#include "gui/widgets/common/icon_tint.h"

#include "support/file_bytes.h"
#include "support/fixture_files.h"
#include "support/image_difference.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

using namespace vestrel;
using test::fixturePath;
using test::maxDifference;

namespace {

QString shipped(const QString& name) {
    return QStringLiteral(VESTREL_SOURCE_DIR "/data/") + name;
}

QImage readEntry(const QString& path, int index) {
    QImageReader reader(path);
    if (!reader.jumpToImage(index) && index != 0)
        return {};
    return reader.read();
}

struct IcoEntry {
    int width = 0;
    int height = 0;
    QByteArray data;
};

QList<IcoEntry> parseIco(const QByteArray& file) {
    QList<IcoEntry> out;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const int count = qFromLittleEndian<quint16>(bytes + 4);
    for (int i = 0; i < count; ++i) {
        const uchar* entry = bytes + 6 + 16 * i;
        const quint32 size = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        out.append({entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256, file.mid(offset, size)});
    }
    return out;
}

// Puts at `path` a special file (see makeSpecialFile), or what is no picture:
// "folder", "empty", "not an image". False when it cannot be made.
bool makeOddFile(const QString& path, const QString& kind) {
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind != "empty" && kind != "not an image")
        return test::makeSpecialFile(path, kind);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           (kind == "empty" || file.write("<html>no picture here</html>\n") > 0);
}

// A kind of makeOddFile() that Qt's own loaders would stall on or read without end.
bool stallsQt(const QString& kind) {
    return kind == "fifo" || kind == "link to /dev/zero" || kind == "sparse";
}

// How the icons were loaded by path before: Qt opened the file itself.
QPixmap tintedByQt(const QString& path, const QColor& color) {
    QPixmap pixmap(path);
    if (!pixmap.isNull()) {
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), color);
    }
    return pixmap;
}

// An .ico of bitmap entries: each a square of one colour, of the side and bits
// per pixel (24 or 32) given.
QByteArray icoFile(const QList<std::tuple<int, int, QColor>>& entries) {
    QByteArray head;
    QByteArray body;
    const auto u16 = [](QByteArray& to, quint16 v) {
        to.append(char(v & 0xff)).append(char(v >> 8));
    };
    const auto u32 = [&u16](QByteArray& to, quint32 v) {
        u16(to, quint16(v & 0xffff));
        u16(to, quint16(v >> 16));
    };
    u16(head, 0);
    u16(head, 1);
    u16(head, quint16(entries.size()));
    const int dataStart = 6 + 16 * int(entries.size());
    for (const auto& [side, bits, color] : entries) {
        QByteArray bitmap;
        u32(bitmap, 40);
        u32(bitmap, quint32(side));
        u32(bitmap, quint32(2 * side)); // picture and mask
        u16(bitmap, 1);
        u16(bitmap, quint16(bits));
        for (int i = 0; i < 6; ++i)
            u32(bitmap, 0);
        const int rowBytes = (side * bits / 8 + 3) / 4 * 4;
        for (int row = 0; row < side; ++row) {
            QByteArray line;
            for (int col = 0; col < side; ++col) {
                line.append(char(color.blue()))
                    .append(char(color.green()))
                    .append(char(color.red()));
                if (bits == 32)
                    line.append(char(0xff));
            }
            bitmap += line.leftJustified(rowBytes, '\0');
        }
        bitmap += QByteArray((side + 31) / 32 * 4 * side, '\0'); // every pixel shown
        head.append(char(side)).append(char(side)).append('\0').append('\0');
        u16(head, 1);
        u16(head, quint16(bits));
        u32(head, quint32(bitmap.size()));
        u32(head, quint32(dataStart + body.size()));
        body += bitmap;
    }
    return head + body;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An icon's pictures, size by size, each as it is held.
QList<QImage> pictures(const QIcon& icon) {
    QList<QImage> out;
    for (const QSize& size : icon.availableSizes())
        out << icon.pixmap(size, 1.0).toImage();
    return out;
}

// The name the tests give an icon file.
const QString kIconName = QStringLiteral("icon_close.svg");

// Puts at `path` an icon file: "narrow svg" and "wide svg", the same length
// and size, a rectangle 10 or 20 pixels wide; "N px svg", a square that a
// few bytes make N pixels wide; "not an image"; or "16 MiB of zeros" and
// "17 MiB of zeros", one at the loader's limit and one over it.
bool makeIconFile(const QString& path, const QString& kind) {
    if (kind == "not an image")
        return makeOddFile(path, kind);
    if (kind.endsWith("MiB of zeros")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) &&
               file.resize(qint64(kind.section(' ', 0, 0).toInt()) << 20);
    }
    const QByteArray side = kind.endsWith(" px svg") ? kind.section(' ', 0, 0).toLatin1() : "20";
    const QByteArray width = kind == "narrow svg" ? "10" : side;
    return writeFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side +
                               "\" height=\"" + side + "\"><rect width=\"" + width +
                               "\" height=\"" + side + "\"/></svg>");
}

struct stat status(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Sets the file's modification time, as `cp -p` or `tar` do.
bool setModified(const QString& path, const timespec& time) {
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Counts the opens of the files in a folder as the kernel reports them
// (inotify): a file is read only after it is opened.
class FolderOpens {
public:
    explicit FolderOpens(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            watch_ = ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~FolderOpens() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;

    bool watching() const { return watch_ >= 0; }
    // The opens of the file `name` since the last call.
    int of(const QString& name) {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && QFile::decodeName(event->name) == name)
                    ++count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return count;
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};

} // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void pngFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("window icon") << "icon.png";
        QTest::newRow("tray icon") << "gui/uis/windows/main_window/icon.png";
    }
    void pngFiles() {
        QFETCH(QString, name);
        QImageReader reader(shipped(name));
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(256, 256));
        QCOMPARE(image.pixelFormat().redSize(), 8);
        QCOMPARE(image.pixelFormat().alphaSize(), 8);
        const int difference = maxDifference(image, QImage(fixturePath("icons/icon_16bit.png")));
        QVERIFY2(difference >= 0 && difference <= 1, qPrintable(QString::number(difference)));
    }

    // Qt reads a PNG entry of a .ico by format name, which loads every image
    // plug-in; a bitmap entry it decodes itself.
    void icoEntries_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("side");
        QTest::newRow("256") << 0 << 256;
        QTest::newRow("64") << 1 << 64;
        QTest::newRow("32") << 2 << 32;
        QTest::newRow("16") << 3 << 16;
    }
    void icoEntries() {
        QFETCH(int, index);
        QFETCH(int, side);
        QFile file(shipped("icon.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<IcoEntry> entries = parseIco(file.readAll());
        QCOMPARE(entries.size(), 4);
        const IcoEntry& entry = entries[index];
        QCOMPARE(QSize(entry.width, entry.height), QSize(side, side));
        QVERIFY(entry.data.size() >= 40);
        const auto* header = reinterpret_cast<const uchar*>(entry.data.constData());
        QCOMPARE(qFromLittleEndian<quint32>(header), 40u); // a bitmap header, not a PNG
        QCOMPARE(qFromLittleEndian<qint32>(header + 4), side);
        QCOMPARE(qFromLittleEndian<qint32>(header + 8), 2 * side); // picture and mask
        QCOMPARE(qFromLittleEndian<quint16>(header + 14), quint16(32));
        const int rowMask = (side + 31) / 32 * 4;
        QCOMPARE(entry.data.size(), 40 + side * side * 4 + side * rowMask);

        const QImage image = readEntry(shipped("icon.ico"), index);
        QCOMPARE(image.size(), QSize(side, side));
        QCOMPARE(image.pixelFormat().redSize(), 8);
        const int difference =
            maxDifference(image, readEntry(fixturePath("icons/icon_16bit.ico"), index));
        QVERIFY2(difference >= 0 && difference <= 1, qPrintable(QString::number(difference)));
    }

    // A PNG is read as PNG; anything else under the name loads as before.
    void pngPixmapLoads_data() {
        QTest::addColumn<QByteArray>("format"); // what is written under "icon.png"
        QTest::addColumn<bool>("linked"); // "icon.png" is a link to the file written
        QTest::addColumn<bool>("loads");
        QTest::newRow("png") << QByteArray("PNG") << false << true;
        QTest::newRow("bitmap named .png") << QByteArray("BMP") << false << true;
        QTest::newRow("link to a png") << QByteArray("PNG") << true << true;
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("pipe") << QByteArray("FIFO") << false << false;
    }
    void pngPixmapLoads() {
        QFETCH(QByteArray, format);
        QFETCH(bool, linked);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString path = dir.filePath("icon.png");
        const QString written = linked ? dir.filePath("drawn.png") : path;
        QImage picture(5, 3, QImage::Format_ARGB32);
        picture.fill(QColor(10, 200, 30, 255));
        picture.setPixel(4, 2, qRgba(250, 0, 0, 255));
        if (format == "FIFO") // read, it would wait for a writer
            QCOMPARE(::mkfifo(QFile::encodeName(written).constData(), 0600), 0);
        else if (!format.isEmpty())
            QVERIFY(picture.save(written, format.constData()));
        if (linked)
            QVERIFY(QFile::link(written, path));

        const QPixmap pixmap = pngPixmap(path);
        QCOMPARE(pixmap.isNull(), !loads);
        if (loads)
            QCOMPARE(maxDifference(pixmap.toImage(), picture), 0);
    }

    // An icon by path (the SVG icons) is read as any file the program is
    // given, then decoded from memory: the same pixels as when Qt opened the
    // file itself; what is no regular file of a sane size counts as missing.
    void tintedPixmapLoads_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"shipped svg", "two-tone svg", "link to an svg", "png named .svg", "not an image",
              "empty", "missing", "folder", "fifo", "link to /dev/zero", "sparse"})
            QTest::newRow(kind) << kind;
    }
    void tintedPixmapLoads() {
        QFETCH(QString, kind);
        QTest::failOnWarning(QRegularExpression("."));
        QTemporaryDir dir;
        const QString path = dir.filePath("icon_close.svg");
        const QString shipped = QStringLiteral(VESTREL_SOURCE_DIR) +
                                "/data/gui/core/gui/images/svg_icons/icon_close.svg";
        if (kind == "shipped svg")
            QVERIFY(QFile::copy(shipped, path));
        else if (kind == "two-tone svg")
            QVERIFY(QFile::copy(fixturePath("navigation/two_tone.svg"), path));
        else if (kind == "link to an svg")
            QVERIFY(QFile::link(shipped, path));
        else if (kind == "png named .svg")
            QVERIFY(QImage(fixturePath("icons/icon_16bit.png")).save(path, "PNG"));
        else if (kind != "missing")
            QVERIFY(makeOddFile(path, kind));
        const QColor color("#568af2");
        const QPixmap pixmap = tintedPixmap(path, color);
        if (stallsQt(kind)) {
            QVERIFY(pixmap.isNull());
            return;
        }
        const QPixmap byQt = tintedByQt(path, color);
        QCOMPARE(pixmap.isNull(), byQt.isNull());
        QCOMPARE(pixmap.isNull(), kind == "not an image" || kind == "empty" || kind == "missing" ||
                                      kind == "folder");
        if (!pixmap.isNull()) {
            QCOMPARE(pixmap.size(), byQt.size());
            QCOMPARE(maxDifference(pixmap.toImage(), byQt.toImage()), 0);
        }
    }

    // A file changed between two paints shows as it now is, also within the
    // same second and at the same length.
    void tintedPixmapFollowsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("icon.svg");
        const QColor color("#ff0000");
        QVERIFY(QFile::copy(fixturePath("navigation/half_square.svg"), path));
        QCOMPARE(tintedPixmap(path, color).size(), QSize(20, 20));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(fixturePath("navigation/big_square.svg"), path));
        const QImage big = tintedPixmap(path, color).toImage();
        QCOMPARE(big.size(), QSize(40, 40));
        QCOMPARE(big.pixelColor(30, 30), color);
        QVERIFY(QFile::remove(path));
        QVERIFY(tintedPixmap(path, color).isNull());
    }

    // An icon is read and decoded only when its file changed: painted again,
    // a picture or a failed decode is reused, so that a paint costs the same
    // whatever the file's size. The kernel's count of opens tells.
    void unchangedIconIsNotReadAgain_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("opened"); // at the first paint
        QTest::addColumn<bool>("loads");
        QTest::newRow("svg") << "narrow svg" << 1 << true;
        QTest::newRow("16 MiB of zeros") << "16 MiB of zeros" << 1 << false;
        QTest::newRow("not an image") << "not an image" << 1 << false;
        QTest::newRow("larger than 16 MiB") << "17 MiB of zeros" << 0 << false;
    }
    void unchangedIconIsNotReadAgain() {
        QFETCH(QString, kind);
        QFETCH(int, opened);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString path = dir.filePath(kIconName);
        QVERIFY(makeIconFile(path, kind));
        FolderOpens opens(dir.path());
        QVERIFY2(opens.watching(), "inotify is not to be had here");
        const QColor color("#568af2");
        const QImage first = tintedPixmap(path, color).toImage();
        QCOMPARE(!first.isNull(), loads);
        QCOMPARE(opens.of(kIconName), opened);
        for (int paint = 0; paint < 5; ++paint)
            QCOMPARE(tintedPixmap(path, color).toImage(), first);
        QCOMPARE(opens.of(kIconName), 0);
    }

    // A changed file is read again at the next paint, once, and shows as it
    // now is: replaced by a rename, rewritten in place, or removed and made
    // again, at the same length, and with the same modification time where
    // a tool set it back (`cp -p`, `tar`). Each change waits for the file
    // system's clock to move on: one within a tick of it, on the same inode
    // number, is what the check cannot see.
    void changedIconIsReadAgain_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("timeKept"); // the modification time set back
        QTest::newRow("svg replaced by a rename") << "narrow svg" << "rename" << false;
        QTest::newRow("svg rewritten in place, same length")
            << "narrow svg" << "in place" << false;
        QTest::newRow("zeros replaced by an svg") << "16 MiB of zeros" << "rename" << false;
        QTest::newRow("svg rewritten in place, same length and time")
            << "narrow svg" << "in place" << true;
        QTest::newRow("svg renamed over it, same length and time")
            << "narrow svg" << "rename" << true;
        QTest::newRow("svg removed and made again, same length and time")
            << "narrow svg" << "made again" << true;
    }
    void changedIconIsReadAgain() {
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(bool, timeKept);
        QTemporaryDir dir;
        const QString path = dir.filePath(kIconName);
        QVERIFY(makeIconFile(path, before));
        const QColor color("#ff0000");
        const QImage old = tintedPixmap(path, color).toImage();
        const struct stat was = status(path);
        FolderOpens opens(dir.path());
        QVERIFY2(opens.watching(), "inotify is not to be had here");
        const QString made = change == "rename" ? path + ".new" : path;
        // What the change moves, beside the inode of a renamed file: the time
        // of the last change when the modification time is set back.
        const auto moved = [&] {
            const struct stat now = status(path);
            return change == "rename" || !sameTime(timeKept ? now.st_ctim : now.st_mtim,
                                                   timeKept ? was.st_ctim : was.st_mtim);
        };
        for (int tries = 0; tries < 1000; ++tries) {
            if (tries > 0)
                QThread::usleep(500);
            if (change == "made again")
                QVERIFY(QFile::remove(path));
            QVERIFY(makeIconFile(made, "wide svg"));
            if (timeKept)
                QVERIFY(setModified(made, was.st_mtim));
            if (change == "rename")
                QVERIFY(::rename(QFile::encodeName(made).constData(),
                                 QFile::encodeName(path).constData()) == 0);
            if (moved())
                break;
        }
        QVERIFY(moved());
        const struct stat now = status(path);
        if (timeKept) {
            QCOMPARE(now.st_size, was.st_size);
            QVERIFY(sameTime(now.st_mtim, was.st_mtim));
        }
        if (change == "in place")
            QCOMPARE(now.st_ino, was.st_ino);
        if (change == "rename")
            QVERIFY(now.st_ino != was.st_ino);
        opens.of(kIconName); // the change's own opens
        const QImage image = tintedPixmap(path, color).toImage();
        QCOMPARE(opens.of(kIconName), 1);
        QVERIFY(image != old);
        QCOMPARE(image.pixelColor(15, 10), color); // inside the wide rectangle only
        QCOMPARE(tintedPixmap(path, color).toImage(), image);
        QCOMPARE(opens.of(kIconName), 0);
        QCOMPARE(maxDifference(image, tintedByQt(path, color).toImage()), 0);
    }

    // The pictures kept hold at most 10 MiB: painted again, the icons painted
    // last are not read again while those before them are, and a picture
    // larger than all of it is read at every paint. Each icon is a few bytes
    // that declare its size; the second round goes in reverse order.
    void keptIconsAreBoundedInBytes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("openedAgain"); // of each, last painted first
        QTest::newRow("four of 20 px") << "20 px svg" << QList<int>{0, 0, 0, 0};
        QTest::newRow("four of 1000 px, 4 MB each") << "1000 px svg" << QList<int>{0, 0, 1, 1};
        QTest::newRow("two of 2000 px, 16 MB each") << "2000 px svg" << QList<int>{1, 1};
    }
    void keptIconsAreBoundedInBytes() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, openedAgain);
        QTemporaryDir dir;
        FolderOpens opens(dir.path());
        QVERIFY2(opens.watching(), "inotify is not to be had here");
        const QColor color("#568af2");
        QStringList names;
        for (int i = 0; i < openedAgain.size(); ++i) {
            names << QStringLiteral("icon_%1.svg").arg(i);
            QVERIFY(makeIconFile(dir.filePath(names.last()), kind));
        }
        for (const QString& name : names) {
            opens.of(name);
            QVERIFY(!tintedPixmap(dir.filePath(name), color).isNull());
            QCOMPARE(opens.of(name), 1);
        }
        QList<int> opened;
        for (auto name = names.crbegin(); name != names.crend(); ++name) {
            const QImage image = tintedPixmap(dir.filePath(*name), color).toImage();
            opened << opens.of(*name);
            const int side = kind.section(' ', 0, 0).toInt();
            QCOMPARE(image.size(), QSize(side, side));
            QCOMPARE(image.pixelColor(side - 1, side - 1), color);
        }
        QCOMPARE(opened, openedAgain);
    }

    // The application's icon file is read whole and decoded from memory into
    // the pictures Qt's own loader takes from it: one per size, the one of
    // most colours where a size comes twice, and beside them those of the
    // file for the display's pixel ratio ("icon@2x.ico"; the test runs at 2).
    // What is no regular file of a sane size counts as missing, there too.
    void fileIconLoads_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("atTwice"); // what "icon@2x.ico" is; empty: none
        const char* const rows[][3] = {
            {"shipped", "shipped", ""},
            {"16 bits per channel", "16-bit", ""},
            {"one size twice", "one size twice", ""},
            {"png named .ico", "png named .ico", ""},
            {"with icon@2x.ico", "one size twice", "64 only"},
            {"with icon@2x.ico of the same sizes", "shipped", "shipped"},
            {"not an image", "not an image", ""},
            {"missing", "missing", ""},
            {"folder", "folder", ""},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString(row[1]) << QString(row[2]);
        for (const char* kind : {"fifo", "link to /dev/zero", "sparse"}) {
            QTest::addRow("%s", kind) << QString(kind) << QString();
            QTest::addRow("icon@2x.ico a %s", kind) << QString("shipped") << QString(kind);
        }
    }
    void fileIconLoads() {
        QFETCH(QString, kind);
        QFETCH(QString, atTwice);
        QTest::failOnWarning(QRegularExpression("."));
        QVERIFY(qApp->devicePixelRatio() >= 2);
        QTemporaryDir dir;
        const QString path = dir.filePath("icon.ico");
        const QString twice = dir.filePath("icon@2x.ico");
        const QList<std::tuple<int, int, QColor>> sameSizes = {
            {16, 24, QColor(200, 0, 0)}, {16, 32, QColor(0, 200, 0)}, {32, 32, QColor(0, 0, 200)}};
        if (kind == "shipped")
            QVERIFY(QFile::copy(shipped("icon.ico"), path));
        else if (kind == "16-bit")
            QVERIFY(QFile::copy(fixturePath("icons/icon_16bit.ico"), path));
        else if (kind == "one size twice")
            QVERIFY(writeFile(path, icoFile(sameSizes)));
        else if (kind == "png named .ico")
            QVERIFY(QImage(fixturePath("icons/icon_16bit.png")).save(path, "PNG"));
        else if (kind != "missing")
            QVERIFY(makeOddFile(path, kind));
        if (atTwice == "64 only")
            QVERIFY(writeFile(twice, icoFile({{64, 32, QColor(90, 90, 0)}})));
        else if (atTwice == "shipped")
            QVERIFY(QFile::copy(shipped("icon.ico"), twice));
        else if (!atTwice.isEmpty())
            QVERIFY(makeOddFile(twice, atTwice));

        const QIcon icon = fileIcon(path);
        if (stallsQt(atTwice))
            QVERIFY(QFile::remove(twice)); // Qt's loader passes over a missing one
        if (stallsQt(kind)) {
            QVERIFY(icon.availableSizes().isEmpty());
            return;
        }
        // Qt's loader gives an empty icon that is not null where it finds no
        // picture; the window shows no icon either way.
        const QIcon byQt(path);
        QCOMPARE(icon.availableSizes(), byQt.availableSizes());
        QCOMPARE(pictures(icon), pictures(byQt));
        if (kind == "one size twice") {
            // The 32-bit 16 px picture, not the 24-bit one.
            QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(0, 200, 0));
            QCOMPARE(icon.availableSizes().size(), atTwice.isEmpty() ? 2 : 3);
        }
    }
};

QTEST_MAIN(IconsTest)
#include "test_icons.moc"
