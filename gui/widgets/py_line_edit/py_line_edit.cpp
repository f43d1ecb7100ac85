/*
 * Styles a QLineEdit from one template: a rounded background with side padding, selection colours,
 * and a border of the given width. The border is transparent at rest and takes the context colour
 * under focus, where the background also switches. The constructor sets text and placeholder only
 * when they are given, then applies the sheet. set_stylesheet replaces the whole sheet with a new
 * one.
 */
#include "gui/widgets/py_line_edit/py_line_edit.h"

#include "gui/core/style_template.h"

namespace vestrel {

namespace py_line_edit {
// The rest border has the same width as the focus border, so gaining focus changes only its colour
// and the text does not shift.
const char style[] = "\n"
                     "QLineEdit {{\n"
                     "\tbackground-color: {_bg_color};\n"
                     "\tborder-radius: {_radius}px;\n"
                     "\tborder: {_border_size}px solid transparent;\n"
                     "\tpadding-left: 10px;\n"
                     "    padding-right: 10px;\n"
                     "\tselection-color: {_selection_color};\n"
                     "\tselection-background-color: {_context_color};\n"
                     "    color: {_color};\n"
                     "}}\n"
                     "QLineEdit:focus {{\n"
                     "\tborder: {_border_size}px solid {_context_color};\n"
                     "    background-color: {_bg_color_active};\n"
                     "}}\n";
} // namespace py_line_edit

// radius and border_size are bare numbers; the template adds px.
QString lineEditStyle(int radius, int border_size, const QString& color,
                      const QString& selection_color, const QString& bg_color,
                      const QString& bg_color_active, const QString& context_color) {
    return fillStyleTemplate(QString::fromUtf8(py_line_edit::style),
                             {{"_radius", radius},
                              {"_border_size", border_size},
                              {"_color", color},
                              {"_selection_color", selection_color},
                              {"_bg_color", bg_color},
                              {"_bg_color_active", bg_color_active},
                              {"_context_color", context_color}});
}

PyLineEdit::PyLineEdit(const Options& o, QWidget* parent) : QLineEdit(parent) {
    if (!o.text.isEmpty())
        setText(o.text);
    if (!o.place_holder_text.isEmpty())
        setPlaceholderText(o.place_holder_text);
    set_stylesheet(o.radius, o.border_size, o.color, o.selection_color, o.bg_color,
                   o.bg_color_active, o.context_color);
}

// setStyleSheet replaces the widget's previous sheet, so every value must be given again.
void PyLineEdit::set_stylesheet(int radius, int border_size, const QString& color,
                                const QString& selection_color, const QString& bg_color,
                                const QString& bg_color_active, const QString& context_color) {
    setStyleSheet(lineEditStyle(radius, border_size, color, selection_color, bg_color,
                                bg_color_active, context_color));
}

} // namespace vestrel
