#include "gui/uis/windows/main_window/panel_state_file.h"

#include "gui/core/config_value.h"
#include "gui/core/errors.h"
#include "gui/core/output.h"
#include "gui/core/whole_file.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace vestrel::panel_state {

namespace {
constexpr std::array<const char*, KeyCount> kKeys = {
    "micvolume", "micint", "mic20db", "mic48v", "speakervolume", "mutestatus", "dimstatus"};

// Problem lines listed for one file; the rest are counted in one more line.
constexpr int kListedProblems = 10;

// Calls `use` with each line of the text; "\r\n", "\n" and "\r" each end one.
template <typename Fn> void forEachLine(const QByteArray& text, Fn&& use) {
    const char* const end = text.constData() + text.size();
    const char* start = text.constData();
    while (start < end) {
        const char* stop = start;
        while (stop < end && *stop != '\n' && *stop != '\r')
            ++stop;
        use(QByteArray::fromRawData(start, stop - start));
        if (stop + 1 < end && stop[0] == '\r' && stop[1] == '\n')
            ++stop;
        start = stop + 1;
    }
}

// True when the path is a regular file of exactly these bytes. Read no
// further than their size, so a large or foreign file is not read; anything
// that cannot be read counts as different.
bool fileHolds(const QString& path, const QByteArray& text) {
    const whole_file::Contents contents = whole_file::read(path, text.size());
    return contents.status == whole_file::Contents::Status::Read && contents.bytes == text;
}
} // namespace

QByteArray iniText(const Values& values) {
    QByteArray text("[DEFAULT]\n");
    for (int i = 0; i < KeyCount; ++i)
        text += QByteArray(kKeys[i]) + " = " + QByteArray::number(values[i]) + '\n';
    text += '\n';
    return text;
}

ParseResult parseIni(const QByteArray& text) {
    ParseResult result;
    std::optional<QString> section;
    int lineNumber = 0;
    int unlisted = 0;
    // A file of junk must neither stall start-up nor flood the terminal.
    const auto listed = [&] {
        if (result.problems.size() < kListedProblems)
            return true;
        ++unlisted;
        return false;
    };
    forEachLine(text, [&](const QByteArray& rawLine) {
        ++lineNumber;
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            return;
        if (line.startsWith('[')) {
            const int close = line.lastIndexOf(']');
            if (close > 1) {
                section = line.mid(1, close - 1);
                return;
            }
        }
        const auto separatorAt =
            std::find_if(line.begin(), line.end(), [](QChar c) { return c == '=' || c == ':'; });
        const int separator = separatorAt == line.end() ? -1 : int(separatorAt - line.begin());
        if (separator <= 0) {
            if (listed())
                result.problems << QStringLiteral("config.ini: line %1 ignored: %2")
                                       .arg(lineNumber)
                                       .arg(printable(line));
            return;
        }
        if (section != QStringLiteral("DEFAULT"))
            return;
        const QString key = line.left(separator).trimmed().toLower();
        const QString value = line.mid(separator + 1).trimmed();
        for (int i = 0; i < KeyCount; ++i) {
            if (key != QLatin1String(kKeys[i]))
                continue;
            // Saturated beyond int, so that the controls' own clamps apply.
            if (const auto number = integerFromText(value, BeyondInt::Saturate))
                result.values[i] = number;
            else if (listed())
                result.problems << QStringLiteral("config.ini: %1 = \"%2\" is not a whole number; "
                                                  "skipped")
                                       .arg(QLatin1String(kKeys[i]), printable(value));
        }
    });
    if (unlisted > 0)
        result.problems
            << QStringLiteral("config.ini: %1 more problem lines not shown").arg(unlisted);
    return result;
}

QString stateFolder() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt takes a relative XDG_DATA_HOME as it stands, under the working
    // directory; such a value is invalid and counts as unset.
    if (QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
#endif
    return data + QStringLiteral("/Vestrel");
}

QString stateFilePath() {
    return stateFolder() + QStringLiteral("/config.ini");
}

void writeStateFile(const Values& values) {
    const QByteArray text = iniText(values);
    // Start-up and every control store the whole state, mostly unchanged; a
    // flushed replacement of identical bytes buys nothing but time. Compared
    // with the file on disk, so a file changed or removed meanwhile is written.
    if (fileHolds(stateFilePath(), text))
        return;
    const QString folder = stateFolder();
    if (!QDir().mkpath(folder))
        throw Error(("cannot create the folder " + printablePath(folder)).toStdString());
    if (const auto reason = whole_file::replace(stateFilePath(), text))
        throw Error(("cannot write " + printablePath(stateFilePath()) + ": " + *reason)
                        .toStdString());
}

std::optional<QByteArray> readStateFile() {
    whole_file::Contents contents = whole_file::read(stateFilePath(), maxStateFileSize);
    switch (contents.status) {
    case whole_file::Contents::Status::Read:
        return std::move(contents.bytes);
    case whole_file::Contents::Status::Missing:
        return std::nullopt;
    default:
        throw Error(
            ("cannot read " + printablePath(stateFilePath()) + ": " + contents.reason).toStdString());
    }
}

void removeLeftoverTemporaries() {
    whole_file::removeTemporaries(stateFolder(), QStringLiteral("config.ini"));
}

} // namespace vestrel::panel_state
