#pragma once

#include "gui/core/config_value.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPointer>
#include <QString>

#include <optional>

class QHBoxLayout;

namespace vestrel {

struct PyWindowOptions {
    Qt::Orientation layout = Qt::Vertical; // ignored: the layout is always horizontal
    int margin = 0;
    int spacing = 2;
    QString bg_color = QStringLiteral("#2c313c");
    QString text_color = QStringLiteral("#fff");
    QString text_font = QStringLiteral("9pt 'Segoe UI'");
    int border_radius = 10;
    int border_size = 2;
    QString border_color = QStringLiteral("#343b48");
    bool enable_shadow = true;
};

// The frame that fills the main window and gives it its background, rounded
// border, text colour and font, and (with the custom title bar) a drop shadow.
class PyWindow : public QFrame {
    Q_OBJECT
public:
    using Options = PyWindowOptions;

    // Values for set_stylesheet; an empty one takes the construction value.
    struct StyleValues {
        std::optional<QString> bg_color;
        std::optional<int> border_radius;
        std::optional<int> border_size;
        std::optional<QString> border_color;
        std::optional<QString> text_color;
        std::optional<QString> text_font;
    };

    // parent: the main window, only stored; the Qt parent is owner. Reads the
    // settings file for `custom_title_bar` and throws ConfigError when it cannot.
    explicit PyWindow(QWidget* parent, const Options& options = Options(),
                      QWidget* owner = nullptr);

    // Applies the style built from the given values and the construction values.
    void set_stylesheet(const StyleValues& values = StyleValues());

    QWidget* parent_;
    ConfigItems settings;
    int margin;
    QString bg_color;
    int border_radius;
    int border_size;
    QString border_color;
    QString text_color;
    QString text_font;
    bool enable_shadow;
    // The frame's box layout; QWidget::layout() returns the same object.
    QHBoxLayout* layout_ = nullptr;
    // The shadow's settings; drawn beneath the frame (see CachedDropShadow), not
    // installed on it. Guarded: whoever holds it may delete it.
    QPointer<QGraphicsDropShadowEffect> shadow;
};

} // namespace vestrel
