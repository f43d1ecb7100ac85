#include "gui/uis/columns/column_form.h"

#include "gui/core/style_template.h"
#include "gui/uis/form_parts.h"

#include <QFont>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace vestrel {

namespace {

const char labelStyle[] = "font-size: {_size}pt";

// A page of the stack, with its layout. Made under the stack rather than
// placed there afterwards, so that what is built on it is styled once.
QWidget* menuPage(QStackedWidget* stack, const char* name, const char* layoutName,
                  QVBoxLayout*& layout) {
    auto* page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    layout = form_parts::pageLayout(page, layoutName);
    return page;
}

// Empty rows of the page, 40 px high and unlimited in width, each with an
// empty layout of its own.
void addButtonSlots(QWidget* page, QVBoxLayout* pageLayout,
                    std::initializer_list<ColumnForm::Slot> rows) {
    for (const auto& s : rows) {
        s.widget = new QWidget(page);
        s.widget->setObjectName(QLatin1String(s.name));
        s.widget->setMinimumSize(QSize(0, 40));
        s.widget->setMaximumSize(QSize(16777215, 40));
        s.layout = new QVBoxLayout(s.widget);
        s.layout->setSpacing(0);
        s.layout->setObjectName(QLatin1String(s.layoutName));
        s.layout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(s.widget);
    }
}

// A centred label whose font and style sheet name the same size.
QLabel* menuLabel(QWidget* page, const char* name, const QFont& font) {
    auto* label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setStyleSheet(
        fillStyleTemplate(QString::fromUtf8(labelStyle), {{"_size", font.pointSize()}}));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

void ColumnForm::build(QWidget* host, const char* formName, std::initializer_list<Slot> menu1Slots,
                       std::initializer_list<Slot> menu2Slots) {
    if (host->objectName().isEmpty())
        host->setObjectName(QLatin1String(formName));
    host->resize(240, 600);
    main_pages_layout = form_parts::mainPagesLayout(host);
    menus = new QStackedWidget(host);
    menus->setObjectName(QStringLiteral("menus"));

    menu_1 = menuPage(menus, "menu_1", "verticalLayout", verticalLayout);
    addButtonSlots(menu_1, verticalLayout, menu1Slots);
    QFont font;
    font.setPointSize(16);
    label_1 = menuLabel(menu_1, "label_1", font);
    verticalLayout->addWidget(label_1);
    menus->addWidget(menu_1);

    menu_2 = menuPage(menus, "menu_2", "verticalLayout_2", verticalLayout_2);
    addButtonSlots(menu_2, verticalLayout_2, menu2Slots);
    label_2 = menuLabel(menu_2, "label_2", font);
    verticalLayout_2->addWidget(label_2);
    QFont font1;
    font1.setPointSize(9);
    label_3 = menuLabel(menu_2, "label_3", font1);
    label_3->setWordWrap(true);
    verticalLayout_2->addWidget(label_3);
    menus->addWidget(menu_2);

    main_pages_layout->addWidget(menus);
}

} // namespace vestrel
