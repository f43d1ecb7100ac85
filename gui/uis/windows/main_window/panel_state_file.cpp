#include "gui/uis/windows/main_window/panel_state_file.h"

#include "gui/core/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <climits>

namespace vestrel::panel_state {

namespace {
constexpr std::array<const char*, KeyCount> kKeys = {
    "micvolume", "micint", "mic20db", "mic48v", "speakervolume", "mutestatus", "dimstatus"};

// An optional sign, then digits. A value beyond the range of int saturates, so
// the controls' own clamps still apply to it.
std::optional<int> decimalInteger(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const bool negative = text.startsWith('-');
    long long magnitude = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            continue;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

// File text as a printed line shows it: control characters as \xNN escapes.
QString printable(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
} // namespace

const char* keyText(Key key) {
    return kKeys.at(key);
}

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
    for (const QByteArray& rawLine : text.split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const int close = line.lastIndexOf(']');
            if (close > 1) {
                section = line.mid(1, close - 1);
                continue;
            }
        }
        const int separator = line.indexOf(QRegularExpression(QStringLiteral("[=:]")));
        if (separator <= 0) {
            result.problems << QStringLiteral("config.ini: line %1 ignored: %2")
                                   .arg(lineNumber)
                                   .arg(printable(line));
            continue;
        }
        if (section != QStringLiteral("DEFAULT"))
            continue;
        const QString key = line.left(separator).trimmed().toLower();
        const QString value = line.mid(separator + 1).trimmed();
        for (int i = 0; i < KeyCount; ++i) {
            if (key != QLatin1String(kKeys[i]))
                continue;
            if (const auto number = decimalInteger(value))
                result.values[i] = number;
            else
                result.problems << QStringLiteral("config.ini: %1 = \"%2\" is not a whole number; "
                                                  "skipped")
                                       .arg(QLatin1String(kKeys[i]), printable(value));
        }
    }
    return result;
}

QString stateFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vestrel");
}

QString stateFilePath() {
    return stateFolder() + QStringLiteral("/config.ini");
}

void writeStateFile(const Values& values) {
    const QString folder = stateFolder();
    if (!QDir().mkpath(folder))
        throw Error(("cannot create the folder " + folder).toStdString());
    QSaveFile file(stateFilePath());
    if (!file.open(QIODevice::WriteOnly))
        throw Error(("cannot write " + file.fileName() + ": " + file.errorString()).toStdString());
    const QByteArray text = iniText(values);
    if (file.write(text) != text.size() || !file.commit())
        throw Error(("cannot write " + file.fileName() + ": " + file.errorString()).toStdString());
}

std::optional<QByteArray> readStateFile() {
    QFile file(stateFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace vestrel::panel_state
