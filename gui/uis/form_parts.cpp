/*
 * Makes the two layout shapes the forms share. Each layout is created with its widget as parent,
 * so it becomes that widget's layout and is owned by it.
 */
#include "gui/uis/form_parts.h"

#include <QVBoxLayout>
#include <QWidget>

namespace vestrel::form_parts {

QVBoxLayout* mainPagesLayout(QWidget* host) {
    auto* layout = new QVBoxLayout(host);
    layout->setSpacing(0);
    layout->setObjectName(QStringLiteral("main_pages_layout"));
    layout->setContentsMargins(5, 5, 5, 5);
    return layout;
}

QVBoxLayout* pageLayout(QWidget* page, const char* name) {
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(5);
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(5, 5, 5, 5);
    return layout;
}

} // namespace vestrel::form_parts
