#pragma once

// A file's bytes as a test puts them in place and reads them back, and the
// files no reader may be stalled or flooded by.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <sys/stat.h>

namespace vestrel::test {

// Puts exactly `bytes` at `path`, creating the folder first.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes; "<none>" when it cannot be read, so that a missing file
// never passes for an empty one.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Makes at `path` what a reader must not be stalled or flooded by: "fifo",
// "link to /dev/zero", or "sparse" (8 GB of nothing).
inline bool makeSpecialFile(const QString& path, const QString& kind) {
    if (kind == "fifo")
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == "link to /dev/zero")
        return QFile::link("/dev/zero", path);
    QFile sparse(path);
    return kind == "sparse" && sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(8) << 30);
}

} // namespace vestrel::test
