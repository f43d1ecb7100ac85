#pragma once

#include "gui/core/config_value.h"

#include <QString>

namespace vestrel {

// The application settings file "settings/settings.json" under the core folder.
// Every construction reads the file again; nobody writes it while the program runs.
// Holders keep the ConfigItems part: the items and the file they came from.
class Settings : public ConfigItems {
public:
    static const QString json_file; // "settings/settings.json"

    // Class-level values, fixed at the first load.
    static QString current_dir();   // the core folder
    static QString settings_path(); // the settings file

    // First load: fixes the class-level values and prints the warning line when
    // there is no regular file at the settings path. Called once at start-up.
    static void firstLoad();

    // Reads the settings file. Throws ConfigError when it cannot be opened,
    // read or parsed.
    Settings();

    void serialize() const;
    void deserialize();

    // Writes data into the file `file` of the settings folder; never reports a failure.
    static void storeToJson(const QString& file, const Json& data);
    // Reads the file `file` of the settings folder; null when it cannot be read or parsed.
    static Json readFromJson(const QString& file);

    // The path of `file` in the settings folder.
    static QString settingsFolderPath(const QString& file);

    // Forgets the class-level values, so a test can point the core folder elsewhere.
    static void resetForTesting();
};

} // namespace vestrel
