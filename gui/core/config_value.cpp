/*
 * Reads typed values out of a parsed settings, theme or record JSON object by key path, and turns
 * every missing key, wrong type or out-of-range number into a ConfigError that starts with the
 * source and the dotted key path. configValue does the walk. Each typed reader calls it, checks
 * the JSON type, then checks the int range through fitsInt, and the pixel readers add
 * pixelProblem's bound on top. The ConfigItems overloads only forward the object and its file.
 * integerFromText lets configWholeNumber take integers written as text.
 */
#include "gui/core/config_value.h"

#include "gui/core/output.h"

#include <cmath>
#include <limits>

namespace vestrel {

namespace {

// Joins the keys with dots for messages: {"font", "title_size"} gives "font.title_size", and an
// empty list gives empty text.
std::string keyPathText(std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) {
        if (!text.empty())
            text += '.';
        text += key;
    }
    return text;
}

// Callers check is_number_integer first. Unsigned values are read as uint64 so that one above the
// int64 range is compared as it stands rather than wrapped; signed ones are read as int64 and held
// to both bounds.
bool fitsInt(const Json& v) {
    constexpr auto most = std::numeric_limits<int>::max();
    constexpr auto least = std::numeric_limits<int>::min();
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(most);
    const auto n = v.get<std::int64_t>();
    return n >= least && n <= most;
}

// Built once for range messages; with a 32-bit int it reads "-2147483648 to 2147483647".
const std::string intRange = std::to_string(std::numeric_limits<int>::min()) + " to " +
                             std::to_string(std::numeric_limits<int>::max());

// Empty when every number lies within the pixel limit; else what is wrong.
std::string pixelProblem(std::initializer_list<int> numbers, const std::string& unit,
                         const std::string& found) {
    // The upper bound is checked for every number before the lower one, so [40000, -40000] gets
    // the "must not exceed" message; `found` shows the whole value, not just the number at fault.
    for (int n : numbers)
        if (n > kLargestPixelSize)
            return "must not exceed " + std::to_string(kLargestPixelSize) + unit + ", not " + found;
    for (int n : numbers)
        if (n < -kLargestPixelSize)
            return "must not be below " + std::to_string(-kLargestPixelSize) + unit + ", not " +
                   found;
    return {};
}

} // namespace

// The path is walked one level at a time while `parent` collects the keys passed so far. A
// non-object on the way is reported at that parent, or as "the top-level value" when `items`
// itself is no object: with "font" set to 12, {"font", "title_size"} gives "key 'font' is not an
// object (found number)". An empty key list returns `items` unchecked.
const Json& configValue(const Json& items, std::initializer_list<const char*> keys,
                        const QString& source) {
    const Json* node = &items;
    std::string parent;
    for (const char* key : keys) {
        if (!node->is_object()) {
            const std::string found =
                std::string(" is not an object (found ") + node->type_name() + ")";
            throw ConfigError(source.toStdString() + ": " +
                              (parent.empty() ? "the top-level value" : "key '" + parent + "'") +
                              found);
        }
        // A missing key names the whole requested path, even when an earlier key is the one
        // absent.
        if (!node->contains(key))
            throw ConfigError(source.toStdString() + ": missing key '" + keyPathText(keys) + "'");
        node = &(*node)[key];
        parent += (parent.empty() ? "" : ".") + std::string(key);
    }
    return *node;
}

ConfigError configValueError(const QString& source, std::initializer_list<const char*> keys,
                             const std::string& problem) {
    return ConfigError(source.toStdString() + ": key '" + keyPathText(keys) + "' " + problem);
}

ConfigError configTypeError(const QString& source, std::initializer_list<const char*> keys,
                            const char* expected, const Json& found) {
    // For null the type is all there is to show.
    const std::string shown =
        found.is_null() ? "null" : std::string(found.type_name()) + " " + printableValue(found);
    return configValueError(source, keys, std::string("must be ") + expected + ", not " + shown);
}

std::string printableValue(const Json& value) {
    // A value handed in rather than parsed may hold text that is not UTF-8.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Compact one-line text with non-ASCII kept as is; strings keep their quotes, so "12" and 12
    // read differently in a message.
    return printable(QString::fromStdString(text)).toStdString();
}

const Json& configValue(const ConfigItems& source, std::initializer_list<const char*> keys) {
    return configValue(source.items, keys, source.file);
}

// The type is checked before the range, so 5.0 or "5" is a type error while 5000000000 is a range
// error.
int configInt(const Json& items, std::initializer_list<const char*> keys, const QString& source) {
    const Json& v = configValue(items, keys, source);
    if (!v.is_number_integer())
        throw configTypeError(source, keys, "an integer", v);
    if (!fitsInt(v))
        throw configValueError(
            source, keys, "must be an integer from " + intRange + ", not " + printableValue(v));
    return v.get<int>();
}

bool configBool(const Json& items, std::initializer_list<const char*> keys, const QString& source) {
    const Json& v = configValue(items, keys, source);
    if (!v.is_boolean())
        throw configTypeError(source, keys, "a boolean", v);
    return v.get<bool>();
}

QString configString(const Json& items, std::initializer_list<const char*> keys,
                     const QString& source) {
    const Json& v = configValue(items, keys, source);
    if (!v.is_string())
        throw configTypeError(source, keys, "a string", v);
    return QString::fromStdString(v.get<std::string>());
}

std::pair<int, int> configIntPair(const Json& items, std::initializer_list<const char*> keys,
                                  const QString& source) {
    const Json& v = configValue(items, keys, source);
    const char* expected = "an array of two integers";
    if (!v.is_array())
        throw configTypeError(source, keys, expected, v);
    // A wrong length is a value error, not a type error: [1, 2, 3] gives "must be an array of two
    // integers, not an array of 3 elements".
    if (v.size() != 2)
        throw configValueError(source, keys,
                               std::string("must be ") + expected + ", not an array of " +
                                   std::to_string(v.size()) +
                                   (v.size() == 1 ? " element" : " elements"));
    for (std::size_t i = 0; i < 2; ++i) {
        // Elements are numbered from 1 and shown with their value, so [4, "x"] reports element 2
        // ("x").
        const std::string element =
            "element " + std::to_string(i + 1) + " (" + printableValue(v[i]) + ")";
        if (!v[i].is_number_integer())
            throw configValueError(source, keys,
                                   std::string("must be ") + expected + "; its " + element +
                                       " is not an integer");
        if (!fitsInt(v[i]))
            throw configValueError(source, keys,
                                   "must hold integers from " + intRange + "; its " + element +
                                       " is beyond them");
    }
    return {v[0].get<int>(), v[1].get<int>()};
}

int configPixels(const Json& items, std::initializer_list<const char*> keys,
                 const QString& source) {
    // The int checks come first, so 5000000000 gets the int range message and 40000 the pixel one:
    // "must not exceed 32767 pixels, not 40000".
    const int n = configInt(items, keys, source);
    const std::string problem = pixelProblem({n}, " pixels", std::to_string(n));
    if (!problem.empty())
        throw configValueError(source, keys, problem);
    return n;
}

std::pair<int, int> configPixelPair(const Json& items, std::initializer_list<const char*> keys,
                                    const QString& source) {
    const auto size = configIntPair(items, keys, source);
    // The pair is shown whole, width first: [40000, 10] gives "must not exceed 32767 pixels per
    // side, not [40000, 10]".
    const std::string problem =
        pixelProblem({size.first, size.second}, " pixels per side",
                     "[" + std::to_string(size.first) + ", " + std::to_string(size.second) + "]");
    if (!problem.empty())
        throw configValueError(source, keys, problem);
    return size;
}

// Each overload below hands its object and file to the one above, so its messages name the file.
int configInt(const ConfigItems& source, std::initializer_list<const char*> keys) {
    return configInt(source.items, keys, source.file);
}

bool configBool(const ConfigItems& source, std::initializer_list<const char*> keys) {
    return configBool(source.items, keys, source.file);
}

QString configString(const ConfigItems& source, std::initializer_list<const char*> keys) {
    return configString(source.items, keys, source.file);
}

std::pair<int, int> configIntPair(const ConfigItems& source,
                                  std::initializer_list<const char*> keys) {
    return configIntPair(source.items, keys, source.file);
}

int configPixels(const ConfigItems& source, std::initializer_list<const char*> keys) {
    return configPixels(source.items, keys, source.file);
}

std::pair<int, int> configPixelPair(const ConfigItems& source,
                                    std::initializer_list<const char*> keys) {
    return configPixelPair(source.items, keys, source.file);
}

// Blanks are trimmed before the sign is looked at, so " -30 " is read but "- 30" is not. An empty
// text or a lone sign is no number, and only ASCII '0' to '9' count as digits.
std::optional<int> integerFromText(const QString& text, BeyondInt beyond) {
    const QString digits = text.trimmed();
    const bool negative = digits.startsWith('-');
    const qsizetype first = negative || digits.startsWith('+') ? 1 : 0;
    if (first == digits.size())
        return std::nullopt;
    // Held just past int's reach, so that any number of digits cannot overflow.
    constexpr long long cap = static_cast<long long>(std::numeric_limits<int>::max()) + 2;
    long long magnitude = 0;
    for (qsizetype i = first; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
        // Clamping at each step keeps magnitude * 10 + 9 within long long however many digits
        // follow.
        magnitude = std::min(magnitude * 10 + (c - '0'), cap);
    }
    // The cap is INT_MAX + 2 so that a capped magnitude lands beyond int with either sign; with +
    // 1, "-99999999999" would negate to INT_MIN and pass as in range, while "-2147483648"
    // (magnitude INT_MAX + 1) still fits.
    const long long value = negative ? -magnitude : magnitude;
    constexpr long long most = std::numeric_limits<int>::max();
    constexpr long long least = std::numeric_limits<int>::min();
    if (value >= least && value <= most)
        return static_cast<int>(value);
    if (beyond == BeyondInt::Refuse)
        return std::nullopt;
    // Saturating: "99999999999" gives INT_MAX and "-99999999999" gives INT_MIN.
    return static_cast<int>(value > most ? most : least);
}

int configWholeNumber(const Json& items, std::initializer_list<const char*> keys,
                      const QString& source, WholeNumberForms forms) {
    const Json& v = configValue(items, keys, source);
    // Both lambdas always throw; they are typed as returning int so they can stand in the return
    // statements and the conditional below.
    const auto notWhole = [&]() -> int {
        throw configValueError(source, keys, "must be a whole number, not " + printableValue(v));
    };
    const auto beyondInt = [&]() -> int {
        throw configValueError(
            source, keys, "must be a whole number from " + intRange + ", not " + printableValue(v));
    };
    if (v.is_number_integer())
        return fitsInt(v) ? v.get<int>() : beyondInt();
    if (v.is_number_float()) {
        double number = v.get<double>();
        if (!std::isfinite(number))
            return notWhole();
        // A whole float (2.0) passes under either fraction form; 8.9 is refused, or with
        // CutTowardZero becomes 8, and -8.9 becomes -8.
        if (number != std::trunc(number) && forms.fraction == WholeNumberForms::Fraction::Refuse)
            return notWhole();
        number = std::trunc(number);
        // The range is checked after cutting, so with a 32-bit int 2147483647.9 cut toward zero
        // still fits.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return beyondInt();
        return static_cast<int>(number);
    }
    // The text is first read refusing overflow; reading it again with saturation succeeds only
    // when it is well formed but too large, so "99999999999" is beyond int while "12a" is not
    // whole.
    if (forms.text && v.is_string()) {
        const QString text = QString::fromStdString(v.get<std::string>());
        if (const auto number = integerFromText(text, BeyondInt::Refuse))
            return *number;
        // Digits that only overflow are a range fault, not a form fault.
        return integerFromText(text, BeyondInt::Saturate) ? beyondInt() : notWhole();
    }
    // Null, booleans, arrays, objects, and text when forms.text is false end here.
    return notWhole();
}

bool configTruthValue(const Json& items, std::initializer_list<const char*> keys,
                      const QString& source) {
    const Json& v = configValue(items, keys, source);
    if (v.is_boolean())
        return v.get<bool>();
    // Integers and floats alike are compared as double: 0 and 0.0 are false, 2 and 0.5 true; text
    // such as "true" is a type error.
    if (v.is_number())
        return v.get<double>() != 0;
    throw configTypeError(source, keys, "a boolean or a number", v);
}

} // namespace vestrel
