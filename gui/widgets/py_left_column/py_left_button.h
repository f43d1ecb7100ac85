#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

namespace vestrel {

struct PyLeftButtonOptions {
    QWidget* app_parent = nullptr;
    QString tooltip_text;
    QString btn_id;
    int width = 30;
    int height = 30;
    int radius = 8;
    QString bg_color = "#343b48";
    QString bg_color_hover = "#3c4454";
    QString bg_color_pressed = "#2c313c";
    QString icon_color = "#c3ccdf";
    QString icon_color_hover = "#dce1ec";
    QString icon_color_pressed = "#edf0f5";
    // Accepted for symmetry with the other buttons; the active icon takes context_color.
    QString icon_color_active = "#f5f6f9";
    QString icon_path = "no_icon.svg";
    QString dark_one = "#1b1e23";
    QString context_color = "#568af2";
    QString text_foreground = "#8a95aa";
    bool is_active = false;
};

// A small fixed-size hand-painted icon button whose tooltip label hangs below
// its right edge. A left press emits clicked, a left release released. The
// active look is the pressed background with the icon in the context colour.
class PyLeftButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyLeftButtonOptions;

    // parent is the widget in whose coordinates the tooltip is placed, not the
    // Qt parent. Without parent or app_parent the tooltip is never shown.
    explicit PyLeftButton(QWidget* parent, const Options& options = Options());

protected:
    QColor activeBackground() const override { return QColor(_bg_color_pressed); }
    QColor activeIconColour() const override { return QColor(_context_color); }
};

} // namespace vestrel
