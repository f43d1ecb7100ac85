#include "gui/widgets/py_title_bar/py_div.h"

#include <QFrame>
#include <QHBoxLayout>

namespace vestrel::py_title_bar {

PyDiv::PyDiv(const QString& color, QWidget* parent) : QWidget(parent) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 5, 0, 5);
    frame_line = new QFrame(this);
    frame_line->setStyleSheet(QStringLiteral("background: ") + color + QStringLiteral(";"));
    frame_line->setMaximumWidth(1);
    frame_line->setMinimumWidth(1);
    layout_->addWidget(frame_line);
    setMaximumWidth(20);
    setMinimumWidth(20);
}

} // namespace vestrel::py_title_bar
