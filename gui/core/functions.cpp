/*
 * Builds full paths of icon and image files from bare names: SVG icons come from the core folder,
 * other images from the process's current working directory. Each result is joined and then
 * normalised, and only set_svg_icon prints the path it forms.
 */
#include "gui/core/functions.h"

#include "gui/core/output.h"
#include "gui/core/paths.h"

#include <QDir>

namespace vestrel {

namespace {
QString underWorkingDirectory(const QString& subfolder, const QString& name) {
    // The working directory is read on every call, so changing it moves all later results.
    const QString base = paths::join(QDir::currentPath(), subfolder);
    return paths::normalise(paths::join(base, name));
}
} // namespace

QString Functions::set_svg_icon(const QString& icon_name) {
    const QString base = paths::join(paths::coreFolder(), QStringLiteral("gui/images/svg_icons/"));
    const QString path = paths::normalise(paths::join(base, icon_name));
    printLine(printablePath(path));
    return path;
}

QString Functions::set_svg_image(const QString& icon_name) {
    return underWorkingDirectory(QStringLiteral("gui/images/svg_images/"), icon_name);
}

QString Functions::set_image(const QString& image_name) {
    return underWorkingDirectory(QStringLiteral("gui/images/images/"), image_name);
}

} // namespace vestrel
