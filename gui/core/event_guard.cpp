/*
 * Writes the line guardEvent reports: the place, then the exception's text, or "unknown exception"
 * when the error arrives as null.
 */
#include "gui/core/event_guard.h"

#include "gui/core/output.h"

#include <QString>

namespace vestrel {

void reportEventError(const char* where, const std::exception* error) {
    const QString what =
        error ? QString::fromUtf8(error->what()) : QStringLiteral("unknown exception");
    printErrorLine(QStringLiteral("%1: %2").arg(QString::fromUtf8(where), what));
}

} // namespace vestrel
