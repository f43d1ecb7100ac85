#pragma once

#include <QString>

namespace vestrel {

// One menu button to build, for the left menu and the title bar alike: its
// icon file name (a bare name, resolved by the menu), object name, label,
// tooltip text, group and initial active mark. The title bar reads only
// btn_icon, btn_id, btn_tooltip and is_active.
struct ButtonDescription {
    QString btn_icon;
    QString btn_id;
    QString btn_text;
    QString btn_tooltip;
    bool show_top = true;
    bool is_active = false;
};

} // namespace vestrel
