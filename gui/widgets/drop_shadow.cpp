/*
 * Makes or reuses a drop-shadow effect with no offset and installs it on a widget. Both paths
 * share one setter for the blur, the zero offset and the optional colour.
 */
#include "gui/widgets/drop_shadow.h"

namespace vestrel {

namespace {

void setDropShadow(QGraphicsDropShadowEffect* shadow, qreal blurRadius,
                   const std::optional<QColor>& color) {
    shadow->setBlurRadius(blurRadius);
    shadow->setXOffset(0);
    shadow->setYOffset(0);
    // Without a colour, a reused shadow keeps the colour it already had.
    if (color)
        shadow->setColor(*color);
}

} // namespace

QGraphicsDropShadowEffect* makeDropShadow(QObject* owner, qreal blurRadius,
                                          const std::optional<QColor>& color) {
    auto* shadow = new QGraphicsDropShadowEffect(owner);
    setDropShadow(shadow, blurRadius, color);
    return shadow;
}

QGraphicsDropShadowEffect* installDropShadow(QWidget* widget, qreal blurRadius,
                                             const std::optional<QColor>& color,
                                             QGraphicsDropShadowEffect* shadow) {
    if (shadow)
        setDropShadow(shadow, blurRadius, color);
    else
        shadow = makeDropShadow(widget, blurRadius, color);
    // Qt deletes any different effect the widget held before.
    widget->setGraphicsEffect(shadow);
    return shadow;
}

} // namespace vestrel
