#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace vestrel {

// Gives a widget a drop shadow centred under it (no offset) and returns it; the
// widget owns the effect, and it replaces any effect installed before.
QGraphicsDropShadowEffect* installDropShadow(QWidget* widget, qreal blurRadius,
                                             const QColor& color);

} // namespace vestrel
