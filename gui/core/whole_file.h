#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <QString>

#include <optional>

// The one way the program writes a file it owns: whole, or not at all; and
// the one way it reads a file it is given: whole, bounded, regular files only;
// images are then decoded from memory. One file is still opened by Qt itself:
// the fader's handle image, which a slider's style sheet names by path; only
// a mixer strip has such a slider, and the running program places none.
namespace vestrel::whole_file {

// What tells one state of a file from another without reading it: a file
// replaced is another inode, and every change to a file, of its bytes or its
// times, sets its status-change time, which no program can set (`cp -p` or
// `tar` give a copy its source's modification time, not this one). Blind only
// to a change within one tick of the file system's clock that keeps the inode
// number and the size: a rewrite in place, or a file removed and made again
// on the same number.
struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    friend bool operator==(const Identity& a, const Identity& b) {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modifiedSeconds == b.modifiedSeconds &&
               a.modifiedNanoseconds == b.modifiedNanoseconds &&
               a.changedSeconds == b.changedSeconds && a.changedNanoseconds == b.changedNanoseconds;
    }
    friend bool operator!=(const Identity& a, const Identity& b) { return !(a == b); }
};

// What read() found at a path.
struct Contents {
    enum class Status { Read, Missing, CannotOpen, CannotRead };
    Status status = Status::Read;
    QByteArray bytes;   // with Read
    Identity identity;  // with Read: of the file as it was opened, before reading
    QString reason;     // otherwise: the system's text, or what is wrong with the file
};

// Reads the regular file at `path` (a link to one is followed) if it holds at
// most `limit` bytes. A pipe, a device or a folder is refused without being
// read, so nothing outside can stall the caller or make it hold more than
// `limit` bytes and one read's worth. The size the file reports only sizes
// the buffer: what counts is what reading it to its end gives.
Contents read(const QString& path, qint64 limit);

// The identity of the regular file at `path` (a link to one is followed),
// found without opening it; nothing for anything else or for no file.
std::optional<Identity> identify(const QString& path);

// Replaces the file at `path` with `bytes`. They go to a temporary beside it,
// which is flushed to the disk and then renamed over the file, so a reader, a
// crash or a full disk finds the old file or the new one, never a part. A
// link at `path` is followed: the file it leads to is replaced, with the mode
// it had. Returns the reason (the system's text) when the file could not be
// replaced; the old one is then as it was and no temporary is left.
[[nodiscard]] std::optional<QString> replace(const QString& path, const QByteArray& bytes);

// True when `name` is exactly the name replace() gives a temporary of the file
// named `fileName`: that name, ".vestrel-tmp-" and six ASCII letters or digits.
bool isTemporaryOf(const QString& name, const QString& fileName);

// Removes, from `folder`, the temporaries of `fileName` that an interrupted
// replace() left: regular files of exactly that name, never a link, a folder
// or anything else. Only for a caller that knows no replace() of that file can
// be running meanwhile.
void removeTemporaries(const QString& folder, const QString& fileName);

} // namespace vestrel::whole_file
