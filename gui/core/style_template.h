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

// A number bound for a style text, kept in the form it was given: a whole
// number is written without decimals, a double always with them (9 is "9",
// 9.0 is "9.0", 9.1 is "9.1"), the way a settings file writes them.
class StyleNumber {
public:
    StyleNumber(int value) : value_(value) {}
    StyleNumber(double value) : value_(value) {}

    // The number as a value for fillStyleTemplate.
    const QVariant& value() const { return value_; }

private:
    QVariant value_;
};

} // namespace vestrel
