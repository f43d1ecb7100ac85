/*
 * Gives a QTableWidget its whole look from one style-sheet template: the constructor passes the
 * radius and every colour of its options to set_stylesheet, which fills the template's
 * placeholders and installs the result. A later call to set_stylesheet restyles the table and
 * replaces the earlier sheet rather than adding to it.
 */
#include "gui/widgets/py_table_widget/py_table_widget.h"

#include "gui/core/style_template.h"
#include "gui/widgets/py_table_widget/style.h"

namespace vestrel {

// The Options fields are passed by name, so their order in the struct need not match the parameter
// order of set_stylesheet.
PyTableWidget::PyTableWidget(const Options& o, QWidget* parent) : QTableWidget(parent) {
    set_stylesheet(o.radius, o.color, o.bg_color, o.header_horizontal_color,
                   o.header_vertical_color, o.selection_color, o.bottom_line_color,
                   o.grid_line_color, o.scroll_bar_bg_color, o.scroll_bar_btn_color,
                   o.context_color);
}

void PyTableWidget::set_stylesheet(int radius, const QString& color, const QString& bg_color,
                                   const QString& header_horizontal_color,
                                   const QString& header_vertical_color,
                                   const QString& selection_color, const QString& bottom_line_color,
                                   const QString& grid_line_color,
                                   const QString& scroll_bar_bg_color,
                                   const QString& scroll_bar_btn_color,
                                   const QString& context_color) {
    // Each pair links a placeholder name to the value that replaces it. The int radius and the
    // colour strings go in side by side, and every call fills a fresh copy of the same template.
    setStyleSheet(fillStyleTemplate(QString::fromUtf8(py_table_widget::style),
                                    {{"_radius", radius},
                                     {"_color", color},
                                     {"_bg_color", bg_color},
                                     {"_header_horizontal_color", header_horizontal_color},
                                     {"_header_vertical_color", header_vertical_color},
                                     {"_selection_color", selection_color},
                                     {"_bottom_line_color", bottom_line_color},
                                     {"_grid_line_color", grid_line_color},
                                     {"_scroll_bar_bg_color", scroll_bar_bg_color},
                                     {"_scroll_bar_btn_color", scroll_bar_btn_color},
                                     {"_context_color", context_color}}));
}

} // namespace vestrel
