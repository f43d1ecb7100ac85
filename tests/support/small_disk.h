#pragma once

// A real file system that can be filled: a small tmpfs mounted on a temporary
// folder, so that writes meet ENOSPC as they would on a full disk. Mounting
// needs root; where it fails, mounted() is false and reason() says why.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace vestrel::test {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 64) {
        if (!dir_.isValid()) {
            reason_ = QStringLiteral("no temporary folder for the small disk");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            reason_ = QStringLiteral("cannot mount a small tmpfs for the full-disk case (%1); "
                                     "it needs root")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    QString path() const { return dir_.path(); }

    // Takes every free block, so that the next write of new data fails.
    void fill() {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    // Gives the blocks back.
    void release() { QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return dir_.path() + QStringLiteral("/filler"); }

    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

} // namespace vestrel::test
