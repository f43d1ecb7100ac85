#include "gui/core/output.h"

#include <cstdio>

namespace vestrel {

namespace {
void writeLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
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

} // namespace vestrel
