#pragma once

// Tells a widget made under its parent from one made apart and placed later.

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>
#include <QWidget>

namespace vestrel::test {

// While installed, records every widget that changes its parent after it was
// made. A widget gets its parent inside QWidget's own constructor, while it is
// still only a QWidget; a parent change seen while the object already has its
// own class is a move after it was made.
class MovedWidgets : public QObject {
public:
    MovedWidgets() { qApp->installEventFilter(this); }
    ~MovedWidgets() override { qApp->removeEventFilter(this); }

    // Whether `w` changed its parent after it was made while this was installed.
    bool moved(const QWidget* w) const {
        return moves_.value(w) == QLatin1String(w->metaObject()->className());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ParentChange && watched->isWidgetType())
            moves_.insert(watched, QLatin1String(watched->metaObject()->className()));
        return false;
    }

private:
    // The class each widget had at its latest parent change.
    QHash<const QObject*, QString> moves_;
};

} // namespace vestrel::test
