#include "gui/core/json_io.h"

#include "gui/core/whole_file.h"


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
        throw ConfigError(path.toStdString() + ": cannot write: " + e.what());
    }
    if (const auto reason = whole_file::replace(path, QByteArray::fromStdString(text)))
        throw ConfigError(path.toStdString() + ": cannot write: " + reason->toStdString());
}

Json readFile(const QString& path) {
    const whole_file::Contents contents = whole_file::read(path, kLargestFile);
    if (contents.status != whole_file::Contents::Status::Read) {
        const bool opened = contents.status == whole_file::Contents::Status::CannotRead;
        throw ConfigError(path.toStdString() + (opened ? ": cannot read: " : ": cannot open: ") +
                          contents.reason.toStdString());
    }
    const QByteArray& bytes = contents.bytes;
    // The JSON library would skip a byte-order mark; the file format does not allow one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        throw ConfigError(path.toStdString() + ": not valid JSON: starts with a byte-order mark");
    if (nestsTooDeep(bytes))
        throw ConfigError(path.toStdString() + ": nested too deep: more than " +
                          std::to_string(kDeepestNesting) + " levels of arrays and objects");
    try {
        return Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(path.toStdString() + ": not valid JSON: " + e.what());
    }
}

} // namespace vestrel::json_io
