#include "gui/widgets/drop_shadow.h"

namespace vestrel {

QGraphicsDropShadowEffect* installDropShadow(QWidget* widget, qreal blurRadius,
                                             const QColor& color) {
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(blurRadius);
    shadow->setXOffset(0);
    shadow->setYOffset(0);
    shadow->setColor(color);
    widget->setGraphicsEffect(shadow);
    return shadow;
}

} // namespace vestrel
