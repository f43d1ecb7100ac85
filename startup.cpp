#include "startup.h"

#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/core/errors.h"
#include "gui/core/output.h"
#include "gui/uis/windows/main_window/panel_state_file.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vestrel {

DisplayScale chooseDisplayScale(const QSize& screenSize) {
    const int width = screenSize.width();
    const int height = screenSize.height();
    if (width >= 3840 && height >= 2160)
        return {QStringLiteral("2"), QStringLiteral("96"),
                QStringLiteral("4K display detected. QT_SCALE_FACTOR set to 2.")};
    if (width >= 2560 && height >= 1440)
        return {QStringLiteral("1.5"), QStringLiteral("96"),
                QStringLiteral("2K display detected. QT_SCALE_FACTOR set to 1.5.")};
    return {QStringLiteral("1"), QStringLiteral("96"),
            QStringLiteral("Standard display detected. QT_SCALE_FACTOR set to 1.")};
}

void applyDisplayScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const DisplayScale scale = chooseDisplayScale(screen ? screen->size() : QSize());
    qputenv("QT_SCALE_FACTOR", scale.scaleFactor.toLatin1());
    qputenv("QT_FONT_DPI", scale.fontDpi.toLatin1());
    printLine(scale.line);
}

void prepareStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is this one: the lower ones are open by now.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    // The printed lines are diagnostics: losing them must not end the panel.
    std::signal(SIGPIPE, SIG_IGN);
}

void loadComponents() {
    Settings::firstLoad();
    Themes::firstLoad();
    // The shared state module's values are initialised statically. The USB
    // context is made where the device is first looked for, inside the main
    // window's construction, so a libusb failure comes after the display line.
}

// An advisory lock on an empty file: nothing has to be written to take it, so
// it holds on a full disk too, and it needs no stale-lock guessing.
PanelLock::PanelLock() {
    const QString folder = panel_state::stateFolder();
    if (!QDir().mkpath(folder))
        throw Error(("cannot create the folder " + printablePath(folder)).toStdString());
    const QString path = folder + QStringLiteral("/panel.lock");
    // A link there is not followed: it could make the lock create or hold a
    // file anywhere. A pipe there must not make the open wait for a writer.
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // flock needs no write access, so a lock file its user may only read
    // still serves. Writable where allowed all the same: over NFS flock is a
    // byte-range lock, and an exclusive one needs a file open for writing.
    fd_ = ::open(name.constData(), O_RDWR | flags, 0600);
    if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd_ = ::open(name.constData(), O_RDONLY | flags, 0600);
    if (fd_ < 0) {
        const QString reason = errno == ELOOP ? QStringLiteral("it is a symbolic link")
                                              : QString::fromLocal8Bit(std::strerror(errno));
        throw Error(("cannot open " + printablePath(path) + ": " + reason).toStdString());
    }
    struct stat info {};
    const bool known = ::fstat(fd_, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        const QString reason = known ? QStringLiteral("it is not a regular file")
                                     : QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd_);
        throw Error(("cannot open " + printablePath(path) + ": " + reason).toStdString());
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd_);
        if (error == EWOULDBLOCK)
            throw Error("Vestrel Audio Mixer is already running for this user; "
                        "this start ends here");
        throw Error(("cannot lock " + printablePath(path) + ": " +
                     QString::fromLocal8Bit(std::strerror(error)))
                        .toStdString());
    }
}

PanelLock::~PanelLock() {
    ::close(fd_);
}

} // namespace vestrel
