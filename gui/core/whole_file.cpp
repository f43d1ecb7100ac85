#include "gui/core/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vestrel::whole_file {

namespace {
constexpr char kTemporaryInfix[] = ".vestrel-tmp-";
constexpr int kSuffixLength = 6;
constexpr char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The least one read asks for, and the most that a file's block size may
// raise it to: a file system may report any block size.
constexpr qint64 kPage = 4096;
constexpr qint64 kLargestBlock = 1024 * 1024;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isSuffixChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

QString randomSuffix() {
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += QLatin1Char(kSuffixChars[QRandomGenerator::global()->bounded(
            int(sizeof kSuffixChars - 1))]);
    return suffix;
}

// The file that a link at `path` leads to; a chain of links that does not end
// leaves the path as it is.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

Identity identityOf(const struct stat& info) {
    Identity identity;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modifiedSeconds = qint64(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = qint64(info.st_mtim.tv_nsec);
    identity.changedSeconds = qint64(info.st_ctim.tv_sec);
    identity.changedNanoseconds = qint64(info.st_ctim.tv_nsec);
    return identity;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}
} // namespace

Contents read(const QString& path, qint64 limit) {
    using Status = Contents::Status;
    const QByteArray name = QFile::encodeName(path);
    const auto failed = [](Status status, const QString& reason) {
        Contents contents;
        contents.status = status;
        contents.reason = reason;
        return contents;
    };
    const auto systemFailure = [&failed](Status status) {
        return failed(errno == ENOENT ? Status::Missing : status, systemError(errno));
    };
    const QString notRegular = QStringLiteral("not a regular file");
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(limit);

    // A device or a pipe is not even opened.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return systemFailure(Status::CannotOpen);
    if (!S_ISREG(info.st_mode))
        return failed(Status::CannotRead, notRegular);
    // What is opened is checked again: it may have been swapped meanwhile, and
    // without O_NONBLOCK a pipe would block the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(Status::CannotOpen);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0)
        return systemFailure(Status::CannotRead);
    if (!S_ISREG(info.st_mode))
        return failed(Status::CannotRead, notRegular);
    if (info.st_size > limit)
        return failed(Status::CannotRead, tooLarge);
    Contents contents;
    contents.identity = identityOf(info);
    // The reported size only sizes the buffer. A kernel file may report 0 and
    // answer a read past its start with the end, so that only a first read
    // large enough gets it whole: no read asks for less than a page, or the
    // file's block size. Then the read that finds the end of a file as large
    // as it says needs no second buffer. A file that grows while it is read
    // doubles the buffer, up to a read's worth over the limit.
    const qint64 leastRead = std::clamp<qint64>(qint64(info.st_blksize), kPage, kLargestBlock);
    QByteArray& bytes = contents.bytes;
    bytes.resize(qsizetype(info.st_size + leastRead));
    qsizetype filled = 0;
    for (;;) {
        if (filled > limit)
            return failed(Status::CannotRead, tooLarge);
        if (bytes.size() - filled < leastRead) {
            const qint64 grown = std::max<qint64>(qint64(filled) * 2, filled + leastRead);
            bytes.resize(qsizetype(std::min<qint64>(grown, limit + leastRead)));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(Status::CannotRead);
        if (got == 0) {
            bytes.truncate(filled);
            return contents;
        }
        filled += got;
    }
}

std::optional<Identity> identify(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return identityOf(info);
}

std::optional<QString> replace(const QString& path, const QByteArray& bytes) {
    const QString target = followLinks(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat existing {};
    const bool exists = ::stat(nativeTarget.constData(), &existing) == 0;
    // Whatever else keeps it from being looked at (a loop of links) keeps it
    // from being replaced too.
    if (!exists && errno != ENOENT)
        return systemError(errno);
    if (exists && S_ISDIR(existing.st_mode))
        return systemError(EISDIR);
    // A file its owner made read-only is not swapped for a writable one.
    if (exists && ::access(nativeTarget.constData(), W_OK) != 0)
        return systemError(errno);

    // Beside the file, so the rename stays within one file system. O_EXCL
    // neither opens an existing file nor follows a link of that name.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(target + QLatin1String(kTemporaryInfix) + randomSuffix());
        // Private until it has the old file's mode.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return systemError(errno);
    }
    if (fd < 0)
        return systemError(EEXIST);
    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        return std::optional<QString>(systemError(error));
    };

    // Best effort, as the file systems without modes refuse it.
    if (exists)
        (void)::fchmod(fd, existing.st_mode & 0777);
    if (!writeAll(fd, bytes))
        return fail(errno);
    // On the disk before the rename makes it the file: a power cut then leaves
    // the old file or the new one, never an empty one. A file system that
    // cannot sync says so with EINVAL or ENOTSUP; that is no failure.
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
#else
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
#endif
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    if (::rename(temporary.constData(), nativeTarget.constData()) != 0)
        return fail(errno);
    return std::nullopt;
}

bool isTemporaryOf(const QString& name, const QString& fileName) {
    const QString prefix = fileName + QLatin1String(kTemporaryInfix);
    if (name.size() != prefix.size() + kSuffixLength || !name.startsWith(prefix))
        return false;
    const QStringView suffix = QStringView(name).right(kSuffixLength);
    return std::all_of(suffix.begin(), suffix.end(), isSuffixChar);
}

void removeTemporaries(const QString& folder, const QString& fileName) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(QFile::decodeName(entry->d_name), fileName))
            continue;
        // The entry itself, not what a link of that name leads to.
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace vestrel::whole_file
