/*
 * Builds the right column's form the same way as the left one, with one button slot on each page,
 * and shows menu_2 first. retranslateUi needs the labels that build makes.
 */
#include "gui/uis/columns/ui_right_column.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QStackedWidget>

namespace vestrel {

void Ui_RightColumn::setupUi(QWidget* RightColumn) {
    build(RightColumn, "RightColumn",
          {{"btn_1_widget", "btn_1_layout", btn_1_widget, btn_1_layout}},
          {{"btn_2_widget", "btn_2_layout", btn_2_widget, btn_2_layout}});
    retranslateUi(RightColumn);
    // Index 1 is menu_2, the second page build added, so this column opens on its second menu.
    menus->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(RightColumn);
}

void Ui_RightColumn::retranslateUi(QWidget* RightColumn) {
    RightColumn->setWindowTitle(QCoreApplication::translate("RightColumn", "Form", nullptr));
    label_1->setText(QCoreApplication::translate("RightColumn", "Menu 1 - Right Menu", nullptr));
    label_2->setText(QCoreApplication::translate("RightColumn", "Menu 2 - Right Menu", nullptr));
    label_3->setText(QCoreApplication::translate(
        "RightColumn", "This is just an example menu.\nAdd Qt Widgets or your custom widgets here.",
        nullptr));
}

} // namespace vestrel
