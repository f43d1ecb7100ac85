#pragma once

#include <initializer_list>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace vestrel {

// What the left and right column forms share: a stack "menus" of two pages.
// menu_1 holds empty 40-px button slots over label_1; menu_2 holds its slots
// over label_2 and the wrapped example text label_3. The forms differ only in
// their slots, their texts and the page shown first. The pointers do not own
// what they point to (the host's widget tree does).
class ColumnForm {
public:
    QVBoxLayout* main_pages_layout = nullptr;
    QStackedWidget* menus = nullptr;
    QWidget* menu_1 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_1 = nullptr;
    QWidget* menu_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;

    // One empty button slot: its name, its layout's name and where the form
    // keeps the two.
    struct Slot {
        const char* name;
        const char* layoutName;
        QWidget*& widget;
        QVBoxLayout*& layout;
    };

protected:
    // Names the host formName unless it has a name, and builds both pages into
    // it; the form then sets its texts and the page shown.
    void build(QWidget* host, const char* formName, std::initializer_list<Slot> menu1Slots,
               std::initializer_list<Slot> menu2Slots);
};

} // namespace vestrel
