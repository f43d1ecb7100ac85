#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace vestrel {

using StyleValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Fills a style-sheet template: each "{_name}" becomes the value given for
// "_name" (numbers in plain decimal), "{{" and "}}" become literal braces.
// A placeholder without a value, or a stray brace, throws std::invalid_argument.
QString fillStyleTemplate(const QString& tmpl, StyleValues values);

// Plain-decimal text of a value as the templates want it: integers without a
// fraction, doubles in their shortest form, texts as they are.
QString styleValueText(const QVariant& value);

} // namespace vestrel
