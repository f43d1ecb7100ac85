/*
 * Draws the title bar's separator: a widget fixed at 20 px wide whose horizontal layout holds one
 * 1-px frame, coloured through a one-rule style-sheet template.
 */
#include "gui/widgets/py_title_bar/py_div.h"

#include "gui/core/style_template.h"

#include <QFrame>
#include <QHBoxLayout>

namespace vestrel::py_title_bar {

namespace {
const char lineStyle[] = "background: {_color};";
} // namespace

PyDiv::PyDiv(const QString& color, QWidget* parent) : QWidget(parent) {
    layout_ = new QHBoxLayout(this);
    // The 5 px above and below keep the line short of the bar's top and bottom edges.
    layout_->setContentsMargins(0, 5, 0, 5);
    frame_line = new QFrame(this);
    frame_line->setStyleSheet(fillStyleTemplate(QString::fromUtf8(lineStyle), {{"_color", color}}));
    frame_line->setMaximumWidth(1);
    frame_line->setMinimumWidth(1);
    layout_->addWidget(frame_line);
    setMaximumWidth(20);
    setMinimumWidth(20);
}

} // namespace vestrel::py_title_bar
