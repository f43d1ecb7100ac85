#include "gui/widgets/py_left_menu/py_div.h"

#include <QFrame>
#include <QHBoxLayout>

namespace vestrel::py_left_menu {

PyDiv::PyDiv(const QString& color, QWidget* parent) : QWidget(parent) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(5, 0, 5, 0);
    frame_line = new QFrame(this);
    frame_line->setStyleSheet(QStringLiteral("background: ") + color + QStringLiteral(";"));
    frame_line->setMaximumHeight(1);
    frame_line->setMinimumHeight(1);
    layout_->addWidget(frame_line);
    setMaximumHeight(1);
}

} // namespace vestrel::py_left_menu
