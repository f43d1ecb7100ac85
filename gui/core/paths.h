#pragma once

#include <QString>

namespace vestrel::paths {

// Puts one "/" between folder and name (none when the folder ends with "/");
// a name that begins with "/" replaces the folder.
QString join(const QString& folder, const QString& name);

// Removes repeated "/", every "." component, every name followed by "..", and a
// trailing "/". Works on the text alone; never consults the disk.
QString normalise(const QString& path);

// The folder of the running executable, symbolic links resolved. Found without a
// QCoreApplication, since it is needed before one exists.
QString applicationFolder();

// "gui/core" under the application folder.
QString coreFolder();

// Tests point the application folder elsewhere; an empty text restores the real one.
void setApplicationFolderForTesting(const QString& folder);

} // namespace vestrel::paths
