/*
 * Makes one resize grip for a frameless window and drives the window's geometry from it. The
 * constructor picks a table entry by position name, has Widgets build the matching frame as the
 * grip's child, and places the grip using gripPlacement. A corner frame is then covered with a
 * QSizeGrip; an edge frame is watched through an event filter. Mouse moves over an edge frame
 * reach eventFilter, which hands them to that edge's resize_ method, and the resizedFrom functions
 * turn the pointer offset into the parent's new geometry.
 */
#include "gui/widgets/py_grips/py_grips.h"

#include <QFrame>
#include <QMouseEvent>
#include <QSizeGrip>

#include <algorithm>

namespace vestrel {

namespace {
const QString kCornerStyle = QStringLiteral("background-color: #333; border: 2px solid #55FF00;");

QFrame* frameOn(QWidget* form, const char* name) {
    auto* frame = new QFrame(form);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

// 15 by 15 matches the corner squares of gripPlacement, and the constructor fixes its QSizeGrip to
// this size, so the grip covers the frame.
QFrame* cornerFrame(QWidget* form, const char* name) {
    QFrame* frame = frameOn(form, name);
    frame->setFixedSize(15, 15);
    frame->setStyleSheet(kCornerStyle);
    return frame;
}
} // namespace

void Widgets::top_left(QWidget* form) {
    top_left_grip = cornerFrame(form, "top_left_grip");
}
void Widgets::top_right(QWidget* form) {
    top_right_grip = cornerFrame(form, "top_right_grip");
}
void Widgets::bottom_left(QWidget* form) {
    bottom_left_grip = cornerFrame(form, "bottom_left_grip");
}
void Widgets::bottom_right(QWidget* form) {
    bottom_right_grip = cornerFrame(form, "bottom_right_grip");
}

// The 500 by 10 geometry is a start; resizeEvent sets the strip to the grip's width.
void Widgets::top(QWidget* form) {
    top_grip = frameOn(form, "top_grip");
    top_grip->setGeometry(0, 0, 500, 10);
    top_grip->setStyleSheet(QStringLiteral("background-color: rgb(85, 255, 255);"));
    top_grip->setCursor(Qt::SizeVerCursor);
}

void Widgets::bottom(QWidget* form) {
    bottom_grip = frameOn(form, "bottom_grip");
    bottom_grip->setGeometry(0, 0, 500, 10);
    bottom_grip->setStyleSheet(QStringLiteral("background-color: rgb(85, 170, 0);"));
    bottom_grip->setCursor(Qt::SizeVerCursor);
}

void Widgets::left(QWidget* form) {
    left_grip = frameOn(form, "left");
    left_grip->setGeometry(0, 10, 10, 480);
    left_grip->setMinimumSize(QSize(10, 0));
    left_grip->setCursor(Qt::SizeHorCursor);
    left_grip->setStyleSheet(QStringLiteral("background-color: rgb(255, 121, 198);"));
}

void Widgets::right(QWidget* form) {
    right_grip = frameOn(form, "right");
    right_grip->setGeometry(0, 0, 10, 500);
    right_grip->setMinimumSize(QSize(10, 0));
    right_grip->setCursor(Qt::SizeHorCursor);
    right_grip->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 127);"));
}

// Example: geometry top 100, bottom 599 (height 500), minimum height 200. With the pointer 30 px
// above the strip, the offset is -30: height 530, top 599 - 530 + 1 = 70. With offset 400, height
// 100 is below the minimum, so height 200 and top 400. The bottom stays at 599 in both cases.
QRect resizedFromTop(const QRect& geometry, const QSize& minimum, int offset) {
    const int height = std::max(minimum.height(), geometry.height() - offset);
    QRect r = geometry;
    r.setTop(geometry.bottom() - height + 1);
    return r;
}

// Only the size changes: height 500 and offset 20 give 520 with the top-left corner kept, and
// resize_bottom uses just the size.
QRect resizedFromBottom(const QRect& geometry, const QSize& minimum, int offset) {
    const int height = std::max(minimum.height(), geometry.height() + offset);
    return QRect(geometry.topLeft(), QSize(geometry.width(), height));
}

// The horizontal twin of resizedFromTop: the right edge stays and the left edge moves to fit the
// clamped width.
QRect resizedFromLeft(const QRect& geometry, const QSize& minimum, int offset) {
    const int width = std::max(minimum.width(), geometry.width() - offset);
    QRect r = geometry;
    r.setLeft(geometry.right() - width + 1);
    return r;
}

QRect resizedFromRight(const QRect& geometry, const QSize& minimum, int offset) {
    const int width = std::max(minimum.width(), geometry.width() + offset);
    return QRect(geometry.topLeft(), QSize(width, geometry.height()));
}

// Corners are 15-px squares inset 5 px from their corner; with W = 800 the top-right one starts at
// x = 780. Edge strips are 10 px thick and span the whole width or height. Names must match the
// constructor's table exactly.
QRect gripPlacement(const QString& position, const QSize& window) {
    const int W = window.width();
    const int H = window.height();
    if (position == QLatin1String("top_left"))
        return QRect(5, 5, 15, 15);
    if (position == QLatin1String("top_right"))
        return QRect(W - 20, 5, 15, 15);
    if (position == QLatin1String("bottom_left"))
        return QRect(5, H - 20, 15, 15);
    if (position == QLatin1String("bottom_right"))
        return QRect(W - 20, H - 20, 15, 15);
    if (position == QLatin1String("top"))
        return QRect(0, 5, W, 10);
    if (position == QLatin1String("bottom"))
        return QRect(0, H - 10, W, 10);
    if (position == QLatin1String("left"))
        return QRect(0, 10, 10, H);
    if (position == QLatin1String("right"))
        return QRect(W - 10, 10, 10, H);
    return QRect();
}

// parent must be non-null, since its size is read for the placement. For an unknown position the
// constructor returns before building anything, leaving a grip with no frame.
PyGrips::PyGrips(QWidget* parent, const QString& position, bool disable_color)
    : QWidget(parent), parent_(parent) {
    using Builder = void (Widgets::*)(QWidget*);
    struct Kind {
        const char* name;
        Builder build;
        QFrame* Widgets::*frame;
        bool corner;
    };
    static const Kind kinds[] = {
        {"top_left", &Widgets::top_left, &Widgets::top_left_grip, true},
        {"top_right", &Widgets::top_right, &Widgets::top_right_grip, true},
        {"bottom_left", &Widgets::bottom_left, &Widgets::bottom_left_grip, true},
        {"bottom_right", &Widgets::bottom_right, &Widgets::bottom_right_grip, true},
        {"top", &Widgets::top, &Widgets::top_grip, false},
        {"bottom", &Widgets::bottom, &Widgets::bottom_grip, false},
        {"left", &Widgets::left, &Widgets::left_grip, false},
        {"right", &Widgets::right, &Widgets::right_grip, false},
    };
    const Kind* kind = nullptr;
    for (const Kind& k : kinds)
        if (position == QLatin1String(k.name))
            kind = &k;
    if (!kind)
        return;

    (wi.*(kind->build))(this);
    QFrame* frame = wi.*(kind->frame);
    // Placed once from the parent's size at this moment; the grip does not follow later parent
    // resizes by itself.
    setGeometry(gripPlacement(position, parent->size()));
    if (kind->corner) {
        // A QSizeGrip resizes the top-level window that contains it, so the corner needs no event
        // handling here.
        auto* grip = new QSizeGrip(frame);
        grip->setFixedSize(frame->size());
    } else {
        if (frame == wi.top_grip || frame == wi.bottom_grip)
            setMaximumHeight(10);
        else
            setMaximumWidth(10);
        edgeFrame_ = frame;
        // Nothing here turns on mouse tracking for the frame, so it gets move events only while a
        // button is held: only a drag resizes.
        frame->installEventFilter(this);
    }
    if (disable_color)
        frame->setStyleSheet(QStringLiteral("background: transparent"));
}

void PyGrips::resize_top(QMouseEvent* event) {
    const int y = qRound(event->position().y());
    // The event comes from the frame, so y is the pointer's distance from the strip's top and is
    // negative above it; setGeometry moves the top edge and keeps the bottom.
    parent_->setGeometry(resizedFromTop(parent_->geometry(), parent_->minimumSize(), y));
    event->accept();
}

void PyGrips::resize_bottom(QMouseEvent* event) {
    const int y = qRound(event->position().y());
    // The bottom and right edges need no move, only a new size, so resize is enough.
    parent_->resize(resizedFromBottom(parent_->geometry(), parent_->minimumSize(), y).size());
    event->accept();
}

void PyGrips::resize_left(QMouseEvent* event) {
    const int x = qRound(event->position().x());
    parent_->setGeometry(resizedFromLeft(parent_->geometry(), parent_->minimumSize(), x));
    event->accept();
}

void PyGrips::resize_right(QMouseEvent* event) {
    const int x = qRound(event->position().x());
    parent_->resize(resizedFromRight(parent_->geometry(), parent_->minimumSize(), x).size());
    event->accept();
}

// A grip builds exactly one frame, so the first non-null branch fits it. Side strips are made 20
// px shorter than the grip. top_left has no branch, so its frame keeps the place it was built at.
void PyGrips::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    if (wi.top_grip)
        wi.top_grip->setGeometry(0, 0, w, 10);
    else if (wi.bottom_grip)
        wi.bottom_grip->setGeometry(0, 0, w, 10);
    else if (wi.left_grip)
        wi.left_grip->setGeometry(0, 0, 10, h - 20);
    else if (wi.right_grip)
        wi.right_grip->setGeometry(0, 0, 10, h - 20);
    else if (wi.top_right_grip)
        wi.top_right_grip->setGeometry(w - 15, 0, 15, 15);
    else if (wi.bottom_left_grip)
        wi.bottom_left_grip->setGeometry(0, h - 15, 15, 15);
    else if (wi.bottom_right_grip)
        wi.bottom_right_grip->setGeometry(w - 15, h - 15, 15, 15);
}

void PyGrips::mouseReleaseEvent(QMouseEvent*) {}

bool PyGrips::eventFilter(QObject* watched, QEvent* event) {
    // Only move events of this grip's own edge frame are taken; corner grips never set edgeFrame_,
    // so all their events pass through.
    if (watched == edgeFrame_ && event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (edgeFrame_ == wi.top_grip)
            resize_top(me);
        else if (edgeFrame_ == wi.bottom_grip)
            resize_bottom(me);
        else if (edgeFrame_ == wi.left_grip)
            resize_left(me);
        else
            resize_right(me);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vestrel
