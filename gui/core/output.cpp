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

bool isControl(char16_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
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
    qsizetype shown = std::min(text.size(), kShownCharacters);
    if (shown < text.size() && text[shown - 1].isHighSurrogate())
        --shown;
    QString out;
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t c = text[i].unicode();
        if (isControl(c))
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        else
            out += text[i];
    }
    if (shown < text.size())
        out += QStringLiteral("[...]");
    return out;
}

bool holdsControlCharacters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isControl(c.unicode()); });
}

} // namespace vestrel
