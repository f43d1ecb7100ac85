#pragma once

#include <QString>

namespace vestrel {

// Diagnostic lines: one line each, flushed at once so that the order seen by a
// reader of both streams is the order in which they were written.
void printLine(const QString& line);
void printErrorLine(const QString& line);

} // namespace vestrel
