#include "gui/uis/columns/ui_left_column.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMetaObject>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace vestrel {

namespace {
// An empty 40-px row with its own layout, as the form's button slots are.
QWidget* buttonSlot(QWidget* page, const char* name, const char* layoutName, QVBoxLayout*& layout) {
    auto* slot = new QWidget(page);
    slot->setObjectName(QString::fromLatin1(name));
    slot->setMinimumSize(QSize(0, 40));
    slot->setMaximumSize(QSize(16777215, 40));
    layout = new QVBoxLayout(slot);
    layout->setSpacing(0);
    layout->setObjectName(QString::fromLatin1(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

QVBoxLayout* pageLayout(QWidget* page, const char* name) {
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(5);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(5, 5, 5, 5);
    return layout;
}
} // namespace

void Ui_LeftColumn::setupUi(QWidget* LeftColumn) {
    if (LeftColumn->objectName().isEmpty())
        LeftColumn->setObjectName(QStringLiteral("LeftColumn"));
    LeftColumn->resize(240, 600);
    main_pages_layout = new QVBoxLayout(LeftColumn);
    main_pages_layout->setSpacing(0);
    main_pages_layout->setObjectName(QStringLiteral("main_pages_layout"));
    main_pages_layout->setContentsMargins(5, 5, 5, 5);
    menus = new QStackedWidget(LeftColumn);
    menus->setObjectName(QStringLiteral("menus"));

    menu_1 = new QWidget();
    menu_1->setObjectName(QStringLiteral("menu_1"));
    verticalLayout = pageLayout(menu_1, "verticalLayout");
    btn_1_widget = buttonSlot(menu_1, "btn_1_widget", "btn_1_layout", btn_1_layout);
    verticalLayout->addWidget(btn_1_widget);
    btn_2_widget = buttonSlot(menu_1, "btn_2_widget", "btn_2_layout", btn_2_layout);
    verticalLayout->addWidget(btn_2_widget);
    btn_3_widget = buttonSlot(menu_1, "btn_3_widget", "btn_3_layout", btn_3_layout);
    verticalLayout->addWidget(btn_3_widget);
    label_1 = new QLabel(menu_1);
    label_1->setObjectName(QStringLiteral("label_1"));
    QFont font;
    font.setPointSize(16);
    label_1->setFont(font);
    label_1->setStyleSheet(QStringLiteral("font-size: 16pt"));
    label_1->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(label_1);
    menus->addWidget(menu_1);

    menu_2 = new QWidget();
    menu_2->setObjectName(QStringLiteral("menu_2"));
    verticalLayout_2 = pageLayout(menu_2, "verticalLayout_2");
    btn_4_widget = buttonSlot(menu_2, "btn_4_widget", "btn_4_layout", btn_4_layout);
    verticalLayout_2->addWidget(btn_4_widget);
    label_2 = new QLabel(menu_2);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setFont(font);
    label_2->setStyleSheet(QStringLiteral("font-size: 16pt"));
    label_2->setAlignment(Qt::AlignCenter);
    verticalLayout_2->addWidget(label_2);
    label_3 = new QLabel(menu_2);
    label_3->setObjectName(QStringLiteral("label_3"));
    QFont font1;
    font1.setPointSize(9);
    label_3->setFont(font1);
    label_3->setStyleSheet(QStringLiteral("font-size: 9pt"));
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setWordWrap(true);
    verticalLayout_2->addWidget(label_3);
    menus->addWidget(menu_2);

    main_pages_layout->addWidget(menus);

    retranslateUi(LeftColumn);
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
