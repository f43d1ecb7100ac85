#include "gui/widgets/common/icon_tint.h"

#include <QPainter>

namespace vestrel {

QPixmap tintedPixmap(const QString& path, const QColor& color) {
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    return pixmap;
}

int floorDiv(int a, int b) {
    const int q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int centredOffset(int outer, int inner) {
    return (outer - inner) / 2;
}

} // namespace vestrel
