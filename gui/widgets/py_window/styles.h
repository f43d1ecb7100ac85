#pragma once

namespace vestrel::Styles {

// Style-sheet template of the background frame.
extern const char bg_style[];

} // namespace vestrel::Styles
