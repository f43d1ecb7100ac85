/*
 * Joins and tidies slash-separated paths as plain text. Also finds the application folder from the
 * running executable, or from the test override when that is non-empty. On Linux the executable is
 * /proc/self/exe resolved by realpath. On macOS it comes from _NSGetExecutablePath and is resolved
 * where possible. coreFolder chains applicationFolder, join and normalise.
 */
#include "gui/core/paths.h"

#include <QStringList>

#include <climits>
#include <cstdlib>
#include <unistd.h>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif

namespace vestrel::paths {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString executablePath() {
#ifdef __APPLE__
    char raw[PATH_MAX];
    uint32_t size = sizeof(raw);
    // A raw path longer than PATH_MAX fails here and gives an empty text, for which
    // applicationFolder yields "/".
    if (_NSGetExecutablePath(raw, &size) != 0)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(raw, resolved))
        return QString::fromLocal8Bit(raw);
    return QString::fromLocal8Bit(resolved);
#else
    char resolved[PATH_MAX];
    if (!realpath("/proc/self/exe", resolved))
        return {};
    return QString::fromLocal8Bit(resolved);
#endif
}
} // namespace

QString join(const QString& folder, const QString& name) {
    if (name.startsWith('/') || folder.isEmpty())
        return name;
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

QString normalise(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral(".");
    const bool absolute = path.startsWith('/');
    QStringList out;
    for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // For example, "a/../../b" keeps "../b": the first ".." removes "a", and the second
            // has nothing to remove in a relative path, so it stays. In "/../x" it is dropped,
            // giving "/x".
            if (!out.isEmpty() && out.last() != QLatin1String(".."))
                out.removeLast();
            else if (!absolute)
                out.append(part);
            continue;
        }
        out.append(part);
    }
    const QString body = out.join('/');
    if (absolute)
        return '/' + body;
    return body.isEmpty() ? QStringLiteral(".") : body;
}

QString applicationFolder() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    const QString exe = executablePath();
    const int slash = exe.lastIndexOf('/');
    // A slash at index 0 ("/prog") or no slash at all (an empty text) both give the root folder.
    return slash <= 0 ? QStringLiteral("/") : exe.left(slash);
}

QString coreFolder() {
    return normalise(join(applicationFolder(), QStringLiteral("gui/core")));
}

void setApplicationFolderForTesting(const QString& folder) {
    overrideFolder() = folder;
}

} // namespace vestrel::paths
