#pragma once

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace vestrel {

// The form of the right side column: a stack of two menu pages. setupUi builds
// it into a host widget; the pointers below do not own what they point to.
class Ui_RightColumn {
public:
    void setupUi(QWidget* RightColumn);
    void retranslateUi(QWidget* RightColumn);

    QVBoxLayout* main_pages_layout = nullptr;
    QStackedWidget* menus = nullptr;
    QWidget* menu_1 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* btn_1_widget = nullptr;
    QVBoxLayout* btn_1_layout = nullptr;
    QLabel* label_1 = nullptr;
    QWidget* menu_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* btn_2_widget = nullptr;
    QVBoxLayout* btn_2_layout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
};

} // namespace vestrel
