#include "gui/core/json_themes.h"

#include "gui/core/json_io.h"
#include "gui/core/json_settings.h"
#include "gui/core/output.h"
#include "gui/core/paths.h"

#include <QFileInfo>

#include <optional>

namespace vestrel {

namespace {
struct ClassValues {
    Json settings;
    QString jsonFile;
    QString currentDir;
    QString settingsPath;
};

std::optional<ClassValues>& classValues() {
    static std::optional<ClassValues> values;
    return values;
}

ClassValues computeClassValues() {
    ClassValues values;
    values.settings = Settings().items;
    const QString name =
        configString(values.settings, {"theme_name"}, QStringLiteral("settings.json"));
    // The name is a base name inside the themes folder, never a path of its own.
    if (name.isEmpty() || name.contains('/') || name.contains(QLatin1String("..")))
        throw ConfigError("settings.json: key 'theme_name' must name a file in gui/themes, not \"" +
                          name.toStdString() + "\"");
    values.jsonFile = QStringLiteral("gui/themes/") + name + QStringLiteral(".json");
    values.currentDir = paths::coreFolder();
    values.settingsPath = paths::normalise(paths::join(values.currentDir, values.jsonFile));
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
    return ensureClassValues().settings;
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
    printLine(values.jsonFile);
    if (!QFileInfo(values.settingsPath).isFile())
        printLine(QStringLiteral("WARNING: \"") + values.jsonFile +
                  QStringLiteral("\" not found! check in the folder ") + values.settingsPath);
    classValues() = std::move(values);
}

Themes::Themes() : items(Json::object()) {
    deserialize();
}

void Themes::serialize() const {
    json_io::writeFile(settings_path(), items);
}

void Themes::deserialize() {
    items = json_io::readFile(settings_path());
}

void Themes::resetForTesting() {
    classValues().reset();
}

QString themeColor(const Json& themeItems, const char* name) {
    return configString(themeItems, {"app_color", name}, QStringLiteral("theme file"));
}

} // namespace vestrel
