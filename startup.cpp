#include "startup.h"

#include "ControlZR4Endpoint0.h"
#include "gui/core/json_settings.h"
#include "gui/core/json_themes.h"
#include "gui/core/output.h"

#include <QGuiApplication>
#include <QScreen>

namespace vestrel {

DisplayScale chooseDisplayScale(const QSize& screenSize) {
    const int width = screenSize.width();
    const int height = screenSize.height();
    if (width >= 3840 && height >= 2160)
        return {QStringLiteral("2"), QStringLiteral("96"),
                QStringLiteral("4K display detected. QT_SCALE_FACTOR set to 2.")};
    if (width >= 2560 && height >= 1440)
        return {QStringLiteral("1.5"), QStringLiteral("96"),
                QStringLiteral("2K display detected. QT_SCALE_FACTOR set to 1.5.")};
    return {QStringLiteral("1"), QStringLiteral("96"),
            QStringLiteral("Standard display detected. QT_SCALE_FACTOR set to 1.")};
}

void applyDisplayScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const DisplayScale scale = chooseDisplayScale(screen ? screen->size() : QSize());
    qputenv("QT_SCALE_FACTOR", scale.scaleFactor.toLatin1());
    qputenv("QT_FONT_DPI", scale.fontDpi.toLatin1());
    printLine(scale.line);
}

void loadComponents() {
    Settings::firstLoad();
    Themes::firstLoad();
    // The shared state module's values are initialised statically; the USB
    // context comes last.
    ControlZR4Endpoint0::context();
}

} // namespace vestrel
