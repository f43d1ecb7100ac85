#pragma once

class QVBoxLayout;
class QWidget;

namespace vestrel::form_parts {

// Layouts the designer-made forms build alike; each carries the name the form
// keeps it under.

// The host's top layout "main_pages_layout": no spacing, 5-px margins.
QVBoxLayout* mainPagesLayout(QWidget* host);

// A page's layout: 5 px between its items and around them.
QVBoxLayout* pageLayout(QWidget* page, const char* name);

} // namespace vestrel::form_parts
