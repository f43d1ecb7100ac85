#include "gui/uis/columns/ui_right_column.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace vestrel {

namespace {
QVBoxLayout* menuLayout(QWidget* menu, const char* name) {
    auto* layout = new QVBoxLayout(menu);
    layout->setSpacing(5);
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(5, 5, 5, 5);
    return layout;
}

// An empty row 40 px high for buttons that nothing places yet.
QWidget* buttonSlot(QWidget* menu, const char* name, const char* layoutName,
                    QVBoxLayout** layoutOut) {
    auto* slot = new QWidget(menu);
    slot->setObjectName(QLatin1String(name));
    slot->setMinimumSize(QSize(0, 40));
    slot->setMaximumSize(QSize(16777215, 40));
    auto* layout = new QVBoxLayout(slot);
    layout->setSpacing(0);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    *layoutOut = layout;
    return slot;
}

QLabel* menuLabel(QWidget* menu, const char* name, const QFont& font, const char* style) {
    auto* label = new QLabel(menu);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setStyleSheet(QLatin1String(style));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

void Ui_RightColumn::setupUi(QWidget* RightColumn) {
    if (RightColumn->objectName().isEmpty())
        RightColumn->setObjectName(QStringLiteral("RightColumn"));
    RightColumn->resize(240, 600);
    main_pages_layout = new QVBoxLayout(RightColumn);
    main_pages_layout->setSpacing(0);
    main_pages_layout->setObjectName(QStringLiteral("main_pages_layout"));
    main_pages_layout->setContentsMargins(5, 5, 5, 5);
    menus = new QStackedWidget(RightColumn);
    menus->setObjectName(QStringLiteral("menus"));

    menu_1 = new QWidget();
    menu_1->setObjectName(QStringLiteral("menu_1"));
    verticalLayout = menuLayout(menu_1, "verticalLayout");
    btn_1_widget = buttonSlot(menu_1, "btn_1_widget", "btn_1_layout", &btn_1_layout);
    verticalLayout->addWidget(btn_1_widget);
    QFont font;
    font.setPointSize(16);
    label_1 = menuLabel(menu_1, "label_1", font, "font-size: 16pt");
    verticalLayout->addWidget(label_1);
    menus->addWidget(menu_1);

    menu_2 = new QWidget();
    menu_2->setObjectName(QStringLiteral("menu_2"));
    verticalLayout_2 = menuLayout(menu_2, "verticalLayout_2");
    btn_2_widget = buttonSlot(menu_2, "btn_2_widget", "btn_2_layout", &btn_2_layout);
    verticalLayout_2->addWidget(btn_2_widget);
    label_2 = menuLabel(menu_2, "label_2", font, "font-size: 16pt");
    verticalLayout_2->addWidget(label_2);
    QFont font1;
    font1.setPointSize(9);
    label_3 = menuLabel(menu_2, "label_3", font1, "font-size: 9pt");
    label_3->setWordWrap(true);
    verticalLayout_2->addWidget(label_3);
    menus->addWidget(menu_2);

    main_pages_layout->addWidget(menus);

    retranslateUi(RightColumn);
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
