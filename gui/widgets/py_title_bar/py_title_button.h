#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

namespace vestrel {

struct PyTitleButtonOptions {
    QWidget* app_parent = nullptr;
    QString tooltip_text;
    QString btn_id; // empty: no object name
    int width = 30;
    int height = 30;
    int radius = 8;
    QString bg_color = QStringLiteral("#343b48");
    QString bg_color_hover = QStringLiteral("#3c4454");
    QString bg_color_pressed = QStringLiteral("#2c313c");
    QString icon_color = QStringLiteral("#c3ccdf");
    QString icon_color_hover = QStringLiteral("#dce1ec");
    QString icon_color_pressed = QStringLiteral("#edf0f5");
    QString icon_color_active = QStringLiteral("#f5f6f9");
    QString icon_path = QStringLiteral("no_icon.svg");
    QString dark_one = QStringLiteral("#1b1e23");
    QString context_color = QStringLiteral("#568af2");
    QString text_foreground = QStringLiteral("#8a95aa");
    bool is_active = false;
};

// The small hand-painted button of the title bar: a rounded background and a
// one-colour icon. A left press emits the inherited clicked(), a left release
// released(); the base button's own mouse handling never runs. Its tooltip
// label is built hidden and nothing ever shows it.
class PyTitleButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyTitleButtonOptions;

    // parent: the widget the tooltip is placed against; not the Qt parent.
    explicit PyTitleButton(QWidget* parent, const Options& options = Options());

    using IconPushButton::_app_parent;
    using IconPushButton::_bg_color;
    using IconPushButton::_bg_color_hover;
    using IconPushButton::_bg_color_pressed;
    using IconPushButton::_context_color;
    using IconPushButton::_icon_color;
    using IconPushButton::_icon_color_active;
    using IconPushButton::_icon_color_hover;
    using IconPushButton::_icon_color_pressed;
    using IconPushButton::_is_active;
    using IconPushButton::_parent;
    using IconPushButton::_set_bg_color;
    using IconPushButton::_set_border_radius;
    using IconPushButton::_set_icon_color;
    using IconPushButton::_set_icon_path;
    using IconPushButton::_tooltip;
    using IconPushButton::_tooltip_text;
    using IconPushButton::_top_margin;
};

} // namespace vestrel
