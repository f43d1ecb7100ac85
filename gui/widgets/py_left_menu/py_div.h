#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;

namespace vestrel::py_left_menu {

// The left menu's 1-px horizontal line between button groups, inset 5 px at
// each end.
class PyDiv : public QWidget {
    Q_OBJECT
public:
    explicit PyDiv(const QString& color, QWidget* parent = nullptr);

    QHBoxLayout* layout_ = nullptr;
    QFrame* frame_line = nullptr;
};

} // namespace vestrel::py_left_menu
