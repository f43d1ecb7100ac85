/*
 * Builds the left column's form into a host widget through ColumnForm::build, then sets its texts
 * and shows menu_1. retranslateUi writes into label_1 to label_3, which build creates, so it can
 * only run after build has run.
 */
#include "gui/uis/columns/ui_left_column.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QStackedWidget>

namespace vestrel {

void Ui_LeftColumn::setupUi(QWidget* LeftColumn) {
    // menu_1 gets three slots and menu_2 gets one. Each Slot binds these member pointers by
    // reference, so build fills btn_1_widget through btn_4_layout directly.
    build(LeftColumn, "LeftColumn",
          {{"btn_1_widget", "btn_1_layout", btn_1_widget, btn_1_layout},
           {"btn_2_widget", "btn_2_layout", btn_2_widget, btn_2_layout},
           {"btn_3_widget", "btn_3_layout", btn_3_widget, btn_3_layout}},
          {{"btn_4_widget", "btn_4_layout", btn_4_widget, btn_4_layout}});
    retranslateUi(LeftColumn);
    // Index 0 is menu_1, the first page build added to the stack.
    menus->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(LeftColumn);
}

void Ui_LeftColumn::retranslateUi(QWidget* LeftColumn) {
    LeftColumn->setWindowTitle(QCoreApplication::translate("LeftColumn", "Form", nullptr));
    label_1->setText(QCoreApplication::translate("LeftColumn", "Menu 1 - Left Menu", nullptr));
    label_2->setText(QCoreApplication::translate("LeftColumn", "Menu 2 - Left Menu", nullptr));
    label_3->setText(QCoreApplication::translate(
        "LeftColumn", "This is just an example menu.\nAdd Qt Widgets or your custom widgets here.",
        nullptr));
}

} // namespace vestrel
