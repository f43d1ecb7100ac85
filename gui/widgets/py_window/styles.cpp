/*
 * Defines the style-sheet template of PyWindow's background frame; its {_name} fields are the keys
 * set_stylesheet fills, and #pod_bg_app is the object name that frame sets.
 */
#include "gui/widgets/py_window/styles.h"

namespace vestrel::Styles {

const char bg_style[] = "\n"
                        "    #pod_bg_app {{\n"
                        "        background-color: {_bg_color};\n"
                        "        border-radius: {_border_radius};\n"
                        "        border: {_border_size}px solid {_border_color};\n"
                        "    }}\n"
                        "    QFrame {{ \n"
                        "        color: {_text_color};\n"
                        "        font: {_text_font};\n"
                        "    }}\n"
                        "    ";

} // namespace vestrel::Styles
