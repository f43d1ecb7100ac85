#pragma once

#include "gui/core/style_template.h"

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QSpacerItem;

namespace vestrel {

struct PyCreditsOptions {
    int radius = 8;
    int padding = 10;
};

// The strip at the foot of the window: copyright at the left end, version at the right.
class PyCredits : public QWidget {
    Q_OBJECT
public:
    using Options = PyCreditsOptions;

    // text_size in points, written into the style as it was given (9, 9.0, 9.5).
    PyCredits(const QString& copyright, const QString& version, const QString& bg_two,
              const QString& font_family, const StyleNumber& text_size,
              const QString& text_description_color, const Options& options = Options(),
              QWidget* parent = nullptr);

    QString _copyright;
    QString _version;
    QString _bg_two;
    QString _font_family;
    StyleNumber _text_size;
    QString _text_description_color;
    int _radius;
    int _padding;

    QHBoxLayout* widget_layout = nullptr;
    QFrame* bg_frame = nullptr;
    QHBoxLayout* bg_layout = nullptr;
    QLabel* copyright_label = nullptr;
    QLabel* version_label = nullptr;
    QSpacerItem* separator = nullptr;

private:
    void setup_ui();
};

} // namespace vestrel
