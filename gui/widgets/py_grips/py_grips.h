#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

class QFrame;
class QMouseEvent;

namespace vestrel {

// Builds one grip frame as a child of `form`; a grip uses exactly one builder.
class Widgets {
public:
    void top_left(QWidget* form);
    void top_right(QWidget* form);
    void bottom_left(QWidget* form);
    void bottom_right(QWidget* form);
    void top(QWidget* form);
    void bottom(QWidget* form);
    void left(QWidget* form);
    void right(QWidget* form);

    QFrame* top_left_grip = nullptr;
    QFrame* top_right_grip = nullptr;
    QFrame* bottom_left_grip = nullptr;
    QFrame* bottom_right_grip = nullptr;
    QFrame* top_grip = nullptr;
    QFrame* bottom_grip = nullptr;
    QFrame* left_grip = nullptr;
    QFrame* right_grip = nullptr;
};

// The window geometry an edge drag gives, the pointer at `offset` in the strip's
// own coordinates (y for top/bottom, x for left/right). The dragged edge follows
// the pointer, never below the minimum size; the opposite edge stays.
QRect resizedFromTop(const QRect& geometry, const QSize& minimum, int offset);
QRect resizedFromBottom(const QRect& geometry, const QSize& minimum, int offset);
QRect resizedFromLeft(const QRect& geometry, const QSize& minimum, int offset);
QRect resizedFromRight(const QRect& geometry, const QSize& minimum, int offset);

// Where a grip stands in a window of the given size when it is made; an empty
// rectangle for an unknown position.
QRect gripPlacement(const QString& position, const QSize& window);

// One of the eight resize grips of a frameless window: a corner square with a
// size grip, or a 10-px edge strip that moves its edge of the window.
class PyGrips : public QWidget {
    Q_OBJECT
public:
    // position: "top_left", "top_right", "bottom_left", "bottom_right", "top",
    // "bottom", "left" or "right"; any other text gives an empty grip.
    PyGrips(QWidget* parent, const QString& position, bool disable_color = false);

    void resize_top(QMouseEvent* event);
    void resize_bottom(QMouseEvent* event);
    void resize_left(QMouseEvent* event);
    void resize_right(QMouseEvent* event);

    QWidget* parent_;
    Widgets wi;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* edgeFrame_ = nullptr;
};

} // namespace vestrel
