#pragma once

// Captures what the process writes to standard output or standard error while
// it is alive, at the file-descriptor level, so the program's own line helper
// is captured as it writes.
#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

class OutputCapture {
public:
    explicit OutputCapture(int fd = STDOUT_FILENO) : fd_(fd) {
        file_.open();
        std::fflush(nullptr);
        saved_ = dup(fd_);
        dup2(file_.handle(), fd_);
    }
    ~OutputCapture() { restore(); }

    QByteArray text() {
        std::fflush(nullptr);
        file_.seek(0);
        return file_.readAll();
    }
    // The lines written, less Qt Test's own warning lines (QWARN ...).
    QList<QByteArray> lines() {
        QList<QByteArray> out;
        for (const QByteArray& line : text().split('\n'))
            if (!line.isEmpty() && !line.startsWith("QWARN") && !line.startsWith("   Loc:"))
                out << line;
        return out;
    }
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(nullptr);
        dup2(saved_, fd_);
        close(saved_);
        saved_ = -1;
    }

private:
    int fd_;
    int saved_ = -1;
    QTemporaryFile file_;
};
