#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

namespace vestrel {

struct PyIconButtonOptions {
    QString icon_path;
    // The widget in whose coordinates the tooltip is placed (not the Qt parent).
    QWidget* parent = nullptr;
    // The widget that holds the tooltip label.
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
    QString icon_color_active = "#f5f6f9";
    QString dark_one = "#1b1e23";
    QString text_foreground = "#8a95aa";
    QString context_color = "#568af2";
    int top_margin = 40;
    bool is_active = false;
};

// Where the icon button puts its tooltip label: centred over the button (the
// two half-widths rounded down separately), top_margin above its top edge.
QPoint iconButtonTooltipPos(QPoint p, int labelWidth, int buttonWidth, int topMargin);

// A general fixed-size icon button painted by hand, with a tooltip label that
// floats centred above it while the pointer rests on it. The active look is
// the context colour behind the icon in its active colour.
class PyIconButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyIconButtonOptions;

    explicit PyIconButton(const Options& options = Options());

protected:
    QPoint tooltipPosition(QPoint origin, int labelWidth) const override;
};

} // namespace vestrel
