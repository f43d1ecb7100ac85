#include "gui/uis/pages/ui_main_pages.h"

#include "gui/uis/form_parts.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace vestrel {

using form_parts::mainPagesLayout;
using form_parts::pageLayout;

void Ui_MainPages::setupUi(QWidget* MainPages) {
    // A name the host already has is kept; only an unnamed host is called MainPages.
    if (MainPages->objectName().isEmpty())
        MainPages->setObjectName(QStringLiteral("MainPages"));
    // Builds a host layout holding a stack of three pages, each named and given a layout, with
    // page_3 shown first. Apart from the window title it sets no texts.
    main_pages_layout = mainPagesLayout(MainPages);
    pages = new QStackedWidget(MainPages);
    pages->setObjectName(QStringLiteral("pages"));

    // Pages are made under the stack: placed afterwards, each would be styled
    // again with all that is built on it.
    page_1 = new QWidget(pages);
    page_1->setObjectName(QStringLiteral("page_1"));
    // This sheet applies to every widget later built on page_1.
    page_1->setStyleSheet(QStringLiteral("font-size: 14pt"));
    page_1_layout = pageLayout(page_1, "page_1_layout");
    pages->addWidget(page_1);

    page_2 = new QWidget(pages);
    page_2->setObjectName(QStringLiteral("page_2"));
    page_2_layout = pageLayout(page_2, "page_2_layout");
    pages->addWidget(page_2);

    page_3 = new QWidget(pages);
    page_3->setObjectName(QStringLiteral("page_3"));
    // This rule reaches only QFrame widgets on page_3 and their subclasses, such as QLabel, while
    // page_1's sheet reaches every widget on that page.
    page_3->setStyleSheet(QStringLiteral("QFrame {\n\tfont-size: 16pt;\n}"));
    // page_3's layout keeps Qt's default spacing and margins instead of pageLayout's 5 px.
    page_3_layout = new QVBoxLayout(page_3);
    page_3_layout->setObjectName(QStringLiteral("page_3_layout"));
    pages->addWidget(page_3);

    main_pages_layout->addWidget(pages);

    retranslateUi(MainPages);
    // Index 2 is page_3, so the stack opens on its third page.
    pages->setCurrentIndex(2);
    QMetaObject::connectSlotsByName(MainPages);
}

void Ui_MainPages::retranslateUi(QWidget* MainPages) {
    MainPages->setWindowTitle(QCoreApplication::translate("MainPages", "Form", nullptr));
}

} // namespace vestrel
