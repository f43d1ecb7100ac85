#pragma once

#include <QWidget>

class QFrame;
class QHBoxLayout;

namespace vestrel::py_title_bar {

// The title bar's separator: a 20-px slot with a 1-px vertical line.
class PyDiv : public QWidget {
    Q_OBJECT
public:
    explicit PyDiv(const QString& color, QWidget* parent = nullptr);

    QHBoxLayout* layout_;
    QFrame* frame_line;
};

} // namespace vestrel::py_title_bar
