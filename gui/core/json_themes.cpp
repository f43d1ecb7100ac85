#include "gui/core/json_themes.h"

#include "gui/core/json_io.h"
#include "gui/core/json_settings.h"
#include "gui/core/output.h"
#include "gui/core/paths.h"

#include <QFileInfo>

#include <optional>

namespace vestrel {

namespace {
// Bytes of a theme name: a file name holds 255, ".json" takes five.
constexpr qsizetype kLongestThemeName = 250;

struct ClassValues {
    ConfigItems settings;
    QString jsonFile;
    QString currentDir;
    QString settingsPath;
    // The two paths as lines and messages show them: whole, as the name is
    // that of the file read.
    QString shownJsonFile;
    QString shownPath;
};

std::optional<ClassValues>& classValues() {
    static std::optional<ClassValues> values;
    return values;
}

ClassValues computeClassValues() {
    ClassValues values;
    values.settings = Settings();
    const QString name = configString(values.settings, {"theme_name"});
    // The name is a base name inside the themes folder, never a path of its own;
    // a control character (a NUL ends the name) would name another file than
    // the one written. With ".json" it must fit in a file name's 255 bytes.
    if (name.isEmpty() || name.contains('/') || name.contains(QLatin1String("..")) ||
        holdsControlCharacters(name) || name.toUtf8().size() > kLongestThemeName)
        throw configValueError(values.settings.file, {"theme_name"},
                               "must name a file in gui/themes, not \"" +
                                   printable(name).toStdString() + "\"");
    values.jsonFile = QStringLiteral("gui/themes/") + name + QStringLiteral(".json");
    values.currentDir = paths::coreFolder();
    values.settingsPath = paths::normalise(paths::join(values.currentDir, values.jsonFile));
    values.shownJsonFile = printablePath(values.jsonFile);
    values.shownPath = printablePath(values.settingsPath);
    return values;
}

const ClassValues& ensureClassValues() {
    auto& values = classValues();
    if (!values)
        values = computeClassValues();
    return *values;
}
} // namespace

Json Themes::setup_settings_items() {
    return ensureClassValues().settings.items;
}
QString Themes::json_file() {
    return ensureClassValues().jsonFile;
}
QString Themes::current_dir() {
    return ensureClassValues().currentDir;
}
QString Themes::settings_path() {
    return ensureClassValues().settingsPath;
}

void Themes::firstLoad() {
    classValues().reset();
    ClassValues values = computeClassValues();
    printLine(values.shownJsonFile);
    if (!QFileInfo(values.settingsPath).isFile())
        printLine(QStringLiteral("WARNING: \"") + values.shownJsonFile +
                  QStringLiteral("\" not found! check in the folder ") + values.shownPath);
    classValues() = std::move(values);
}

Themes::Themes() {
    deserialize();
}

void Themes::serialize() const {
    json_io::writeFile(settings_path(), items);
}

void Themes::deserialize() {
    file = ensureClassValues().shownPath;
    items = json_io::readFile(settings_path(), file);
}

void Themes::resetForTesting() {
    classValues().reset();
}

QString themeColor(const ConfigItems& theme, const char* name) {
    return configString(theme, {"app_color", name});
}

} // namespace vestrel
