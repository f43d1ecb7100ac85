#pragma once

#include "gui/core/config_value.h"

#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace vestrel {

// A fixed-height container for one row of channel strips: a narrow vertical
// caption at the left and a horizontally scrolling strip row. It reads its
// colours from the theme itself.
class Mixer : public QWidget {
    Q_OBJECT

public:
    explicit Mixer(const QString& title = QStringLiteral("I\nN\nP\nU\nT"), int height = 260,
                   QWidget* parent = nullptr);

    // Installs a drop shadow whose blur follows the current width; false does nothing.
    void add_shadow(bool enable);

    ConfigItems themes;
    QHBoxLayout* layout_ = nullptr;
    QLabel* label = nullptr;
    QScrollArea* scroll_area = nullptr;
    QWidget* outPutScrollAreaWidgetContents = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QHBoxLayout* scroll_area_layout = nullptr; // owners add strips here
    // Null once another graphics effect has replaced (and deleted) it.
    QPointer<QGraphicsDropShadowEffect> shadow;

private:
    // A shadow whose blur follows the given width.
    void installShadow(int width);
};

// An empty widget; its title is not shown.
class Mixer_Frame : public QWidget {
    Q_OBJECT

public:
    explicit Mixer_Frame(const QString& title = QStringLiteral("INPUT"), QWidget* parent = nullptr);
};

} // namespace vestrel
