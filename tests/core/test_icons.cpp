// The shipped icon files: 8 bits per channel, only bitmap entries in the .ico,
// and the same picture as the icon as drawn (kept at 16 bits per channel in the
// fixtures) within one level of rounding.
#include "gui/widgets/common/icon_tint.h"

#include "support/fixture_files.h"
#include "support/image_difference.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/stat.h>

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
};

QTEST_MAIN(IconsTest)
#include "test_icons.moc"
