/*
 * Makes the divider from a frame whose background is the given colour, pinned to 1 px high, inside
 * a horizontal layout with 5-px side margins. The widget itself is also capped at 1 px, so an
 * enclosing layout cannot make it taller.
 */
#include "gui/widgets/py_left_menu/py_div.h"

#include "gui/core/style_template.h"

#include <QFrame>
#include <QHBoxLayout>

namespace vestrel::py_left_menu {

namespace {
const char lineStyle[] = "background: {_color};";
} // namespace

PyDiv::PyDiv(const QString& color, QWidget* parent) : QWidget(parent) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(5, 0, 5, 0);
    frame_line = new QFrame(this);
    frame_line->setStyleSheet(fillStyleTemplate(QString::fromUtf8(lineStyle), {{"_color", color}}));
    frame_line->setMaximumHeight(1);
    frame_line->setMinimumHeight(1);
    layout_->addWidget(frame_line);
    setMaximumHeight(1);
}

} // namespace vestrel::py_left_menu
