#pragma once

// Captures what the code under test writes to a standard stream (stdout or
// stderr) at the file-descriptor level, so printLine and printErrorLine are
// seen exactly as a user of the program would see them.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vestrel::test {

class CaptureOutput {
public:
    explicit CaptureOutput(int fd = STDOUT_FILENO) : fd_(fd) {
        std::fflush(nullptr);
        saved_ = ::dup(fd_);
        char name[] = "/tmp/vestrel-capture-XXXXXX";
        file_ = ::mkstemp(name);
        ::unlink(name);
        ::dup2(file_, fd_);
    }
    ~CaptureOutput() {
        restore();
        if (file_ >= 0)
            ::close(file_);
    }
    CaptureOutput(const CaptureOutput&) = delete;
    CaptureOutput& operator=(const CaptureOutput&) = delete;

    // Everything written so far.
    QString text() const {
        std::fflush(nullptr);
        QByteArray bytes;
        char buffer[4096];
        off_t offset = 0;
        ssize_t n;
        while ((n = ::pread(file_, buffer, sizeof buffer, offset)) > 0) {
            bytes.append(buffer, n);
            offset += n;
        }
        return QString::fromUtf8(bytes);
    }

    // The lines written so far, without the final empty one.
    QStringList lines() const {
        QStringList all = text().split('\n');
        if (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        return all;
    }

    // The lines written so far less Qt Test's own warning lines: a "QWARN"
    // line and the "   Loc:" line that follows it.
    QStringList ownLines() const {
        QStringList out;
        for (const QString& line : lines())
            if (!line.startsWith(QLatin1String("QWARN")) &&
                !line.startsWith(QLatin1String("   Loc:")))
                out << line;
        return out;
    }

    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(nullptr);
        ::dup2(saved_, fd_);
        ::close(saved_);
        saved_ = -1;
    }

private:
    int fd_;
    int saved_ = -1;
    int file_ = -1;
};

} // namespace vestrel::test
