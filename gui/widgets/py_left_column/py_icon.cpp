/*
 * Shows one icon file tinted in one colour on a centred label. The constructor keeps the path and
 * colour, and setup_ui builds the label before painting it through set_icon.
 */
#include "gui/widgets/py_left_column/py_icon.h"

#include "gui/widgets/common/icon_tint.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vestrel {

PyIcon::PyIcon(const QString& icon_path, const QString& icon_color, QWidget* parent)
    : QWidget(parent), _icon_path(icon_path), _icon_color(icon_color) {
    setup_ui();
}

void PyIcon::setup_ui() {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    icon = new QLabel(this);
    icon->setAlignment(Qt::AlignCenter);
    set_icon(_icon_path, _icon_color);
    layout_->addWidget(icon);
}

void PyIcon::set_icon(const QString& icon_path, const std::optional<QString>& icon_color) {
    // A colour passed here is not kept, so a later call without one goes back to the construction
    // colour.
    const QString color = icon_color ? *icon_color : _icon_color;
    icon->setPixmap(tintedPixmap(icon_path, QColor(color)));
}

} // namespace vestrel
