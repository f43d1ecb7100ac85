#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

#include <optional>

namespace vestrel {

// A drop shadow with no offset, owned by `owner` and not installed anywhere.
// Without a colour it keeps the effect's own default colour.
QGraphicsDropShadowEffect* makeDropShadow(QObject* owner, qreal blurRadius,
                                          const std::optional<QColor>& color);

// Gives a widget a drop shadow centred under it (no offset) and returns it; it
// replaces any effect installed before. A given `shadow` is set anew and
// installed, keeping whether it is enabled; without one the widget gets a new
// effect that it owns.
QGraphicsDropShadowEffect* installDropShadow(QWidget* widget, qreal blurRadius,
                                             const std::optional<QColor>& color,
                                             QGraphicsDropShadowEffect* shadow = nullptr);

} // namespace vestrel
