#pragma once

namespace vestrel::py_table_widget {

// Style-sheet template of the table ("{_name}" placeholders, doubled braces).
extern const char style[];

} // namespace vestrel::py_table_widget
