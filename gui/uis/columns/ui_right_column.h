#pragma once

#include "gui/uis/columns/column_form.h"

namespace vestrel {

// The right column's form: one button slot on each page, and menu_2 shown
// first. setupUi builds it into a host widget.
class Ui_RightColumn : public ColumnForm {
public:
    QWidget* btn_1_widget = nullptr;
    QVBoxLayout* btn_1_layout = nullptr;
    QWidget* btn_2_widget = nullptr;
    QVBoxLayout* btn_2_layout = nullptr;

    void setupUi(QWidget* RightColumn);
    void retranslateUi(QWidget* RightColumn);
};

} // namespace vestrel
