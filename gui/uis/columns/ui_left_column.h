#pragma once

#include "gui/uis/columns/column_form.h"

namespace vestrel {

// The left column's form: three button slots on menu_1, one on menu_2, and
// menu_1 shown first. setupUi builds it into a host widget.
class Ui_LeftColumn : public ColumnForm {
public:
    QWidget* btn_1_widget = nullptr;
    QVBoxLayout* btn_1_layout = nullptr;
    QWidget* btn_2_widget = nullptr;
    QVBoxLayout* btn_2_layout = nullptr;
    QWidget* btn_3_widget = nullptr;
    QVBoxLayout* btn_3_layout = nullptr;
    QWidget* btn_4_widget = nullptr;
    QVBoxLayout* btn_4_layout = nullptr;

    void setupUi(QWidget* LeftColumn);
    void retranslateUi(QWidget* LeftColumn);
};

} // namespace vestrel
