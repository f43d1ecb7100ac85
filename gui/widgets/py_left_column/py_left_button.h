#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

namespace vestrel {

// Its icon_color_active goes unused: the active icon takes context_color.
struct PyLeftButtonOptions : IconButtonOptions {
    QString icon_path = "no_icon.svg";
};

// A small fixed-size hand-painted icon button whose tooltip label hangs below
// its right edge. A left press emits clicked, a left release released. The
// active look is the pressed background with the icon in the context colour.
class PyLeftButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyLeftButtonOptions;

    // parent is the widget in whose coordinates the tooltip is placed; the Qt
    // parent is owner. Without parent or app_parent the tooltip is never shown.
    explicit PyLeftButton(QWidget* parent, const Options& options = Options(),
                          QWidget* owner = nullptr);

protected:
    QColor activeBackground() const override { return QColor(_bg_color_pressed); }
    QColor activeIconColour() const override { return QColor(_context_color); }
};

} // namespace vestrel
