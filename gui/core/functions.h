#pragma once

#include <QString>

namespace vestrel {

// Full paths of icon and image files from their bare names. Nothing here
// checks that a file exists.
class Functions {
public:
    // The icon in "gui/images/svg_icons/" of the core folder; prints the path.
    static QString set_svg_icon(const QString& icon_name);
    // The image in "gui/images/svg_images/" of the current working directory.
    static QString set_svg_image(const QString& icon_name);
    // The image in "gui/images/images/" of the current working directory.
    static QString set_image(const QString& image_name);
};

} // namespace vestrel
