#include "gui/core/output.h"

#include <algorithm>
#include <cstdio>

namespace vestrel {

namespace {
void writeLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Characters of outside text shown in a printed line; the rest is cut.
constexpr qsizetype kShownCharacters = 40;
// Characters of a path shown in a printed line: PATH_MAX on Linux.
constexpr qsizetype kShownPathCharacters = 4096;

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// The text's first `limit` characters with their controls escaped, then
// "[...]" when anything was cut.
QString escapedAndCut(const QString& text, qsizetype limit) {
    qsizetype kept = std::min(text.size(), limit);
    if (kept < text.size() && text[kept - 1].isHighSurrogate())
        --kept;
    QString out;
    for (qsizetype i = 0; i < kept; ++i) {
        const char16_t c = text[i].unicode();
        if (isControl(c))
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            out += text[i];
    }
    if (kept < text.size())
        out += QStringLiteral("[...]");
    return out;
}
} // namespace

void printLine(const QString& line) {
    // stderr is unbuffered; flushing stdout first keeps the two in order.
    writeLine(stdout, line);
}

void printErrorLine(const QString& line) {
    std::fflush(stdout);
    writeLine(stderr, line);
}

QString printable(const QString& text) {
    return escapedAndCut(text, kShownCharacters);
}

QString printablePath(const QString& path) {
    return escapedAndCut(path, kShownPathCharacters);
}

QString escapeControls(const QString& text) {
    return escapedAndCut(text, text.size());
}

bool holdsControlCharacters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isControl(c.unicode()); });
}

} // namespace vestrel
