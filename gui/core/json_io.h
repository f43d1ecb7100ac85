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

// Reads the whole file as strict UTF-8 JSON (a byte-order mark is not accepted).
// Throws ConfigError naming the file when it cannot be opened, read or parsed.
Json readFile(const QString& path);

} // namespace vestrel::json_io
