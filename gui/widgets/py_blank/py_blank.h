#pragma once

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

namespace vestrel {

struct PyBlankOptions {
    std::optional<QString> background_color;
    std::optional<QColor> shadow_color;
    int border_radius = 2;
};

// The panel's style sheet; without a background colour only the radius is set.
QString blankStyle(const std::optional<QString>& background_color, int border_radius);

// Plain panel: an empty label in a centred layout, one background colour and
// one corner radius, and a drop shadow on request.
class PyBlank : public QWidget {
    Q_OBJECT
public:
    using Options = PyBlankOptions;
    explicit PyBlank(const Options& options = Options(), QWidget* parent = nullptr);

    void add_shadow(bool enable);

    std::optional<QString> background_color;
    std::optional<QColor> shadow_color;
    int border_radius;
    QVBoxLayout* layout_ = nullptr; // `layout()` is the base class's
    QLabel* label = nullptr;
    QPointer<QGraphicsDropShadowEffect> shadow;
};

} // namespace vestrel

Q_DECLARE_METATYPE(vestrel::PyBlankOptions)
