#pragma once

#include "gui/core/config_value.h"

#include <QString>

namespace vestrel {

// The colour theme named by the settings' `theme_name`: "gui/themes/<name>.json"
// under the core folder. Every construction reads the file again.
class Themes : public ConfigItems {
public:
    // Class-level values, fixed at the first load.
    static Json setup_settings_items(); // `_settings`: the settings read at the first load
    static QString json_file();         // "gui/themes/<theme_name>.json", relative
    static QString current_dir();       // the core folder
    static QString settings_path();     // the theme file

    // First load: reads the settings, forms and prints the theme file's relative
    // path and warns when no regular file is there. Throws when the settings
    // cannot be read or `theme_name` is missing, not a text, would leave the
    // themes folder or cannot name a file there. Settings::firstLoad comes
    // before it.
    static void firstLoad();

    // Reads the theme file. Throws ConfigError when it cannot be opened, read or parsed.
    Themes();

    void serialize() const;
    void deserialize();

    static void resetForTesting();
};

// A colour of the theme's `app_color` group; ConfigError naming the theme file
// when missing or not a text.
QString themeColor(const ConfigItems& theme, const char* name);

} // namespace vestrel
