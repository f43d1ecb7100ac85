#pragma once

// What happens to "config.ini" in the data folder, as the kernel reports it:
// a replacement is a rename onto the name, a temporary is a new
// "config.ini.*", an in-place write is a write to "config.ini" itself.

#include "gui/uis/windows/main_window/panel_state_file.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

namespace vestrel::test {

class StateFolderEvents {
public:
    StateFolderEvents() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(panel_state::stateFolder()).constData(),
                              IN_CREATE | IN_MOVED_TO | IN_MODIFY);
    }
    ~StateFolderEvents() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StateFolderEvents(const StateFolderEvents&) = delete;
    StateFolderEvents& operator=(const StateFolderEvents&) = delete;

    int replaced() { return read(), replaced_; }
    int temporaries() { return read(), int(temporaryNames_.size()); }
    int writtenInPlace() { return read(), writtenInPlace_; }
    // The names of the temporaries, in the order they were created.
    QStringList temporaryNames() { return read(), temporaryNames_; }

private:
    void read() {
        alignas(inotify_event) char buffer[4096];
        ssize_t size;
        while (fd_ >= 0 && (size = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QByteArray name(event->len ? event->name : "");
                if (name == "config.ini") {
                    replaced_ += (event->mask & IN_MOVED_TO) != 0;
                    writtenInPlace_ += (event->mask & IN_MODIFY) != 0;
                } else if (name.startsWith("config.ini.") && (event->mask & IN_CREATE)) {
                    temporaryNames_ << QFile::decodeName(name);
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    int fd_;
    int replaced_ = 0;
    int writtenInPlace_ = 0;
    QStringList temporaryNames_;
};

} // namespace vestrel::test
