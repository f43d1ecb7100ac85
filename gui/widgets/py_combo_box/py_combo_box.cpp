/*
 * Builds a combo box's style sheet by filling one template from an options struct, and applies it
 * with the item list in the constructor. comboBoxStyle is a free function, so the sheet text can
 * be produced without a widget. PyComboBox calls it once and never restyles, so later changes to
 * the options it was built from have no effect.
 */
#include "gui/widgets/py_combo_box/py_combo_box.h"

#include "gui/core/style_template.h"

namespace vestrel {

namespace {
// Braces of the sheet itself are written doubled, to keep them apart from the single-braced names
// that comboBoxStyle fills. _bg_radius and _border_size get no unit here because their option
// strings carry one, while _font_size gets "px" appended. A radius given as a bare number would
// land in the sheet without a unit.
const char comboStyle[] = "\n"
                          "            QComboBox {{\n"
                          "                background-color: {_bg_color};\n"
                          "                border-radius: {_bg_radius};\n"
                          "                font-size: {_font_size}px;\n"
                          "                color: {_font_color};\n"
                          "                border: {_border_size} solid {_border_color};\n"
                          "            }}\n"
                          "            QComboBox:hover {{\n"
                          "                background-color: {_bg_color_hover};\n"
                          "                color: {_font_color_hover};\n"
                          "                border: {_border_size} solid {_border_color_hover};\n"
                          "            }}\n"
                          "            QComboBox:pressed {{\n"
                          "                background-color: {_bg_color_pressed};\n"
                          "                color: {_font_color_pressed};\n"
                          "                border: {_border_size} solid {_border_color_pressed};\n"
                          "            }}\n"
                          "            QComboBox QAbstractItemView {{\n"
                          "                background-color: {_bg_color};\n"
                          "                color: {_font_color};\n"
                          "                selection-background-color: {_bg_color_hover};\n"
                          "                selection-color: {_font_color_hover};\n"
                          "            }}\n"
                          "\n"
                          "        ";
} // namespace

// Every placeholder of the template has one entry here; the drop-down list reuses the normal and
// hover colours for its rows and its selection.
QString comboBoxStyle(const PyComboBoxOptions& o) {
    return fillStyleTemplate(QString::fromUtf8(comboStyle),
                             {{"_bg_color", o.bg_color},
                              {"_bg_color_hover", o.bg_color_hover},
                              {"_bg_color_pressed", o.bg_color_pressed},
                              {"_bg_radius", o.bg_radius},
                              {"_font_size", o.font_size},
                              {"_font_color", o.font_color},
                              {"_font_color_hover", o.font_color_hover},
                              {"_font_color_pressed", o.font_color_pressed},
                              {"_border_size", o.border_size},
                              {"_border_color", o.border_color},
                              {"_border_color_hover", o.border_color_hover},
                              {"_border_color_pressed", o.border_color_pressed}});
}

PyComboBox::PyComboBox(const Options& o, QWidget* parent) : QComboBox(parent) {
    setStyleSheet(comboBoxStyle(o));
    // Items are appended in the given order, duplicates included; an empty list leaves the box
    // empty.
    for (const QString& item : o.items)
        addItem(item);
}

} // namespace vestrel
