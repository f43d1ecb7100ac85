/*
 * Turns values into text and puts them into style-sheet templates. fillStyleTemplate scans the
 * template once and copies plain characters. It folds doubled braces into one brace. It replaces
 * each single-brace name with styleValueText of the first matching key in the list, found by a
 * linear search. StyleNumber keeps an int or a double in a QVariant, so the two print differently.
 */
#include "gui/core/style_template.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace vestrel {

QString styleValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Shortest text that reads back as the same double (0.01 * 640 is
        // "6.4"), in fixed notation for ordinary magnitudes.
        const double a = std::fabs(d);
        // Magnitudes below 1e-4 or from 1e16 up use exponent form, which holds an 'e' and so gets
        // no ".0" added.
        const bool fixed = a == 0.0 || (a >= 1e-4 && a < 1e16);
        QString text = QString::number(d, fixed ? 'f' : 'e', QLocale::FloatingPointShortest);
        // A whole double keeps its ".0", as the templates' authors wrote them.
        if (!text.contains('.') && !text.contains('e') && !text.contains("inf") &&
            !text.contains("nan"))
            text += QStringLiteral(".0");
        return text;
    }
    default:
        return value.toString();
    }
}

QString fillStyleTemplate(const QString& tmpl, StyleValues values) {
    QString out;
    out.reserve(tmpl.size() + 64);
    const int n = static_cast<int>(tmpl.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = tmpl.at(i);
        if (c == '{') {
            if (i + 1 < n && tmpl.at(i + 1) == '{') {
                out += '{';
                ++i;
                continue;
            }
            // The name is everything up to the next '}', taken as is, so "{a{b}" looks up "a{b".
            const int close = tmpl.indexOf('}', i + 1);
            if (close < 0)
                throw std::invalid_argument("style template: unmatched '{'");
            const QString name = tmpl.mid(i + 1, close - i - 1);
            bool found = false;
            for (const auto& [key, value] : values) {
                if (name == QLatin1String(key)) {
                    out += styleValueText(value);
                    found = true;
                    break;
                }
            }
            if (!found)
                throw std::invalid_argument("style template: no value for {" + name.toStdString() +
                                            "}");
            // Skipping to the closing brace means that brace is never seen by the '}' branch
            // below.
            i = close;
        } else if (c == '}') {
            if (i + 1 < n && tmpl.at(i + 1) == '}') {
                out += '}';
                ++i;
                continue;
            }
            // Any '}' reached here has no matching '{' and is not doubled, so it is refused.
            throw std::invalid_argument("style template: single '}'");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vestrel
