#pragma once

#include "gui/widgets/common/icon_push_button.h"

#include <QString>

namespace vestrel {

struct PyTitleButtonOptions : IconButtonOptions {
    QString icon_path = QStringLiteral("no_icon.svg");
};

// The small hand-painted button of the title bar: a rounded background and a
// one-colour icon. A left press emits the inherited clicked(), a left release
// released(); the base button's own mouse handling never runs. Its tooltip
// label is built hidden and nothing ever shows it.
class PyTitleButton : public IconPushButton {
    Q_OBJECT
public:
    using Options = PyTitleButtonOptions;

    // parent: the widget the tooltip is placed against; the Qt parent is owner.
    explicit PyTitleButton(QWidget* parent, const Options& options = Options(),
                           QWidget* owner = nullptr);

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
    using IconPushButton::_tooltip_text;
    using IconPushButton::_top_margin;
};

} // namespace vestrel
