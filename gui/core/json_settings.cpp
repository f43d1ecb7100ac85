/*
 * Finds and loads the settings file. The core folder and the settings path are computed once, when
 * first asked for, and kept in a function-local optional. firstLoad drops that cache and
 * recomputes it, while resetForTesting only drops it. Each Settings construction reads the file
 * through json_io and names it in errors by its printable path. The static helpers read and write
 * other files in the settings folder and swallow their failures.
 */
#include "gui/core/json_settings.h"

#include "gui/core/json_io.h"
#include "gui/core/output.h"
#include "gui/core/paths.h"

#include <QFileInfo>

#include <optional>

namespace vestrel {

namespace {
struct ClassValues {
    QString currentDir;
    QString settingsPath;
};

std::optional<ClassValues>& classValues() {
    static std::optional<ClassValues> values;
    return values;
}

const ClassValues& ensureClassValues() {
    auto& values = classValues();
    if (!values) {
        const QString core = paths::coreFolder();
        // The path is fixed from the core folder as it is now; pointing the application folder
        // elsewhere later has no effect until the cache is reset.
        values = ClassValues{core, paths::normalise(paths::join(core, Settings::json_file))};
    }
    return *values;
}
} // namespace

const QString Settings::json_file = QStringLiteral("settings/settings.json");

QString Settings::current_dir() {
    return ensureClassValues().currentDir;
}
QString Settings::settings_path() {
    return ensureClassValues().settingsPath;
}

void Settings::firstLoad() {
    classValues().reset();
    const QString path = settings_path();
    if (!QFileInfo(path).isFile())
        printLine(QStringLiteral("WARNING: \"settings.json\" not found! check in the folder ") +
                  printablePath(path));
}

Settings::Settings() {
    deserialize();
}

void Settings::serialize() const {
    json_io::writeFile(settings_path(), items);
}

void Settings::deserialize() {
    file = printablePath(settings_path());
    items = json_io::readFile(settings_path(), file);
}

// This is the same "settings" folder under the core folder that holds settings_path.
QString Settings::settingsFolderPath(const QString& file) {
    return paths::normalise(
        paths::join(paths::join(current_dir(), QStringLiteral("settings")), file));
}

void Settings::storeToJson(const QString& file, const Json& data) {
    try {
        json_io::writeFile(settingsFolderPath(file), data);
    } catch (const std::exception&) {
        // A failed store is silent by design: the panel file is optional.
    }
}

Json Settings::readFromJson(const QString& file) {
    try {
        return json_io::readFile(settingsFolderPath(file));
    } catch (const Error&) {
        return nullptr;
    }
}

void Settings::resetForTesting() {
    classValues().reset();
}

} // namespace vestrel
