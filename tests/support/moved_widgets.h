#pragma once

// Tells a widget made under its parent from one made apart and placed later.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QWidget>

namespace vestrel::test {

// While installed, records every widget that changes its parent after it was
// made. QWidget's constructor sends the widget its Create event after it has
// taken the parent it was given; a parent change after that event is a move.
class MovedWidgets : public QObject {
public:
    MovedWidgets() { qApp->installEventFilter(this); }
    ~MovedWidgets() override { qApp->removeEventFilter(this); }

    // Whether `w`, made while this was installed, changed its parent since.
    bool moved(const QWidget* w) const { return moved_.contains(w); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::Create) {
            // A new widget, perhaps at the address of one deleted before.
            made_.insert(watched);
            moved_.remove(watched);
        } else if (event->type() == QEvent::ParentChange && made_.contains(watched)) {
            moved_.insert(watched);
        }
        return false;
    }

private:
    QSet<const QObject*> made_;
    QSet<const QObject*> moved_;
};

} // namespace vestrel::test
