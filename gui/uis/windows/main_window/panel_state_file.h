#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vestrel::panel_state {

// The seven panel values, in the order in which they are written and applied.
enum Key { MicVolume, MicInt, Mic20db, Mic48V, SpeakerVolume, MuteStatus, DIMStatus, KeyCount };

using Values = std::array<int, KeyCount>;
using ReadValues = std::array<std::optional<int>, KeyCount>;

// The whole file: "[DEFAULT]", one "key = value" line per key, then an empty line.
QByteArray iniText(const Values& values);

// What a read found: the values of the "DEFAULT" section, and one message for
// every line or value it had to skip.
struct ParseResult {
    ReadValues values;
    QStringList problems;
};

// Reads the text by the rules of the state file: sections in brackets, only
// "DEFAULT" used, "=" or ":" separating key and value, keys without regard to
// case, "#" and ";" comment lines, values as decimal integers.
ParseResult parseIni(const QByteArray& text);

// The per-user data folder that holds "config.ini", and the file itself. A
// relative XDG_DATA_HOME is taken as unset.
QString stateFolder();
QString stateFilePath();

// Replaces "config.ini" with the given values, creating the folder first. The
// new file takes the old one's place only once it is written whole. Does
// nothing when the file on disk already holds exactly that text. Throws
// Error naming the path when the folder or the file cannot be written.
void writeStateFile(const Values& values);

// The most "config.ini" may hold: far above the ~150 bytes it is written with,
// so that only a foreign or runaway file is refused.
constexpr qint64 maxStateFileSize = 1024 * 1024;

// The file's content, or nothing when it does not exist. Throws Error naming
// the path when it is no regular file, is larger than maxStateFileSize or
// cannot be read: a stored state that cannot be read is never taken as absent,
// or it would be written over with the defaults.
std::optional<QByteArray> readStateFile();

// Removes the temporaries that interrupted writes of this program left beside
// "config.ini", and nothing else. Only for the instance that holds the panel
// lock: another one may be writing.
void removeLeftoverTemporaries();

} // namespace vestrel::panel_state
