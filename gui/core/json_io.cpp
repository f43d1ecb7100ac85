#include "gui/core/json_io.h"

#include "gui/core/output.h"
#include "gui/core/whole_file.h"

#include <cstring>

namespace vestrel::json_io {

namespace {

// Counted on the text before parsing, so a deep value is never built; brackets
// inside strings are text. Malformed text may count oddly, but the parser
// refuses it anyway.
bool nestsTooDeep(const QByteArray& bytes) {
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestNesting)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The library's message may quote the file: the text it last read, or a
// number it cannot hold. That text may be as long as the file; it is shown as
// any outside text is.
std::string parseProblem(const std::string& what) {
    std::size_t from = std::string::npos;
    for (const char* quoteStart : {"; last read: '", "number overflow parsing '"}) {
        const std::size_t start = what.find(quoteStart);
        if (start != std::string::npos) {
            from = start + std::strlen(quoteStart);
            break;
        }
    }
    if (from == std::string::npos)
        return what;
    // After the text comes its closing quote and, for some faults, what was expected.
    std::size_t end = what.rfind("'; expected ");
    if (end == std::string::npos || end < from)
        end = what.size() > from && what.back() == '\'' ? what.size() - 1 : what.size();
    const auto shown = [&](std::size_t at, std::size_t count) {
        return printable(QString::fromStdString(what.substr(at, count))).toStdString();
    };
    return what.substr(0, from) + shown(from, end - from) + shown(end, std::string::npos);
}

} // namespace

std::string writtenForm(const Json& value) {
    return value.dump(4, ' ', true);
}

void writeFile(const QString& path, const Json& value) {
    // Serialised before the file is touched, and put in place whole: a value
    // that cannot be written leaves the old file as it was.
    std::string text;
    try {
        text = writtenForm(value);
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(printablePath(path).toStdString() + ": cannot write: " + e.what());
    }
    if (const auto reason = whole_file::replace(path, QByteArray::fromStdString(text)))
        throw ConfigError(printablePath(path).toStdString() + ": cannot write: " +
                          reason->toStdString());
}

Json readFile(const QString& path, const QString& shownAs) {
    const std::string name = (shownAs.isEmpty() ? printablePath(path) : shownAs).toStdString();
    const whole_file::Contents contents = whole_file::read(path, kLargestFile);
    if (contents.status != whole_file::Contents::Status::Read) {
        const bool opened = contents.status == whole_file::Contents::Status::CannotRead;
        throw ConfigError(name + (opened ? ": cannot read: " : ": cannot open: ") +
                          contents.reason.toStdString());
    }
    const QByteArray& bytes = contents.bytes;
    // The JSON library would skip a byte-order mark; the file format does not allow one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        throw ConfigError(name + ": not valid JSON: starts with a byte-order mark");
    // The JSON library takes a NUL for the end of the text and would ignore the rest.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        throw ConfigError(name + ": not valid JSON: holds a NUL byte at offset " +
                          std::to_string(nul));
    if (nestsTooDeep(bytes))
        throw ConfigError(name + ": nested too deep: more than " + std::to_string(kDeepestNesting) +
                          " levels of arrays and objects");
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(name + ": not valid JSON: " + parseProblem(e.what()));
    }
}

} // namespace vestrel::json_io
