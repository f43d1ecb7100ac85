#pragma once

class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace vestrel {

// The form of the main window's page stack. setupUi builds it into a host
// widget; the pointers below do not own what they point to (the host does).
class Ui_MainPages {
public:
    void setupUi(QWidget* MainPages);
    void retranslateUi(QWidget* MainPages);

    QVBoxLayout* main_pages_layout = nullptr;
    QStackedWidget* pages = nullptr;
    QWidget* page_1 = nullptr;
    QVBoxLayout* page_1_layout = nullptr;
    QWidget* page_2 = nullptr;
    QVBoxLayout* page_2_layout = nullptr;
    QWidget* page_3 = nullptr;
    QVBoxLayout* page_3_layout = nullptr;
};

} // namespace vestrel
