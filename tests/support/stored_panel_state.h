#pragma once

// The panel's stored state ("config.ini" in the per-user data folder) as a
// test sets it up before a start and reads it back afterwards.

#include "gui/uis/windows/main_window/panel_state_file.h"
#include "support/file_bytes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace vestrel::test {

// What the panel writes on a first start.
inline const QByteArray initialFile =
    "[DEFAULT]\nmicvolume = 0\nmicint = 0\nmic20db = 0\nmic48v = 0\n"
    "speakervolume = -80\nmutestatus = 0\ndimstatus = 0\n\n";

inline QByteArray stateFile() {
    return panel_state::readStateFile().value_or("<none>");
}

// Puts `text` in place of the stored state, creating the folder first.
inline void writeState(const QByteArray& text) {
    writeBytes(panel_state::stateFilePath(), text);
}

// The file's identity and last change: equal only if it was left alone.
inline QByteArray fileStamp() {
    struct stat info {};
    if (::stat(QFile::encodeName(panel_state::stateFilePath()).constData(), &info) != 0)
        return "<none>";
    return QByteArray::number(qulonglong(info.st_ino)) + ' ' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

} // namespace vestrel::test
