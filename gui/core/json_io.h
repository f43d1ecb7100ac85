#pragma once

#include "gui/core/config_value.h"

#include <QString>

namespace vestrel::json_io {

// The one written form of every JSON file the program writes: four-blank indent,
// members in insertion order, ASCII only (\uXXXX escapes), no final line break.
std::string writtenForm(const Json& value);

// Writes value in the written form, replacing the file whole. Throws ConfigError
// on failure, leaving any earlier file as it was.
void writeFile(const QString& path, const Json& value);

// Arrays and objects nested deeper than this are refused while reading: the
// JSON value copies its members recursively (an object does so while it grows),
// so a few hundred thousand levels run out of stack. No real file comes near it.
constexpr int kDeepestNesting = 256;

// The largest JSON file read: far above the settings, theme and panel files
// (a few hundred bytes each), so only a foreign or runaway file is refused.
constexpr qint64 kLargestFile = 1024 * 1024;

// Reads the whole file as strict UTF-8 JSON (a byte-order mark is not accepted).
// Throws ConfigError naming the file when it cannot be opened, read or parsed,
// holds a NUL byte, is no regular file, is larger than kLargestFile or nests
// deeper than kDeepestNesting. The error names it `shownAs` when that is given
// (the path as messages show it), else its path through printablePath.
Json readFile(const QString& path, const QString& shownAs = {});

} // namespace vestrel::json_io
