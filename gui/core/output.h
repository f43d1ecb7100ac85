#pragma once

#include <QString>

namespace vestrel {

// Diagnostic lines: one line each, flushed at once so that the order seen by a
// reader of both streams is the order in which they were written.
void printLine(const QString& line);
void printErrorLine(const QString& line);

// Text from outside the program (a value or name from the settings, theme or
// panel file, a line of the state file, the JSON library's quote of a file) as
// a printed line shows it: cut after 40 characters with "[...]", so a huge
// value cannot flood the terminal, and the controls a terminal may act on
// (C0, DEL, C1) as \xNN escapes.
QString printable(const QString& text);

// A path as a printed line shows it: whole, since the user must find the file,
// with its controls escaped as printable does. Only a path beyond 4,096
// characters, longer than any the system opens, is cut.
QString printablePath(const QString& path);

// Outside text short by nature (a USB string descriptor holds at most 126
// characters) as a printed line shows it: its controls escaped, nothing cut.
QString escapeControls(const QString& text);

// True when the text holds a character that printable escapes.
bool holdsControlCharacters(const QString& text);

} // namespace vestrel
