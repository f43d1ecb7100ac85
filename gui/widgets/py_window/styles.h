#pragma once

#include <QString>

namespace vestrel {

// Style-sheet template of the background frame.
struct Styles {
    static const QString bg_style;
};

} // namespace vestrel
