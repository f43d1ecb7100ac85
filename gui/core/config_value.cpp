#include "gui/core/config_value.h"

#include <limits>

namespace vestrel {

namespace detail {

std::string keyPathText(std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) {
        if (!text.empty())
            text += '.';
        text += key;
    }
    return text;
}

const Json& lookUp(const Json& items, std::initializer_list<const char*> keys,
                   const QString& file) {
    const Json* node = &items;
    std::string parent;
    for (const char* key : keys) {
        if (!node->is_object()) {
            const std::string found =
                std::string(" is not an object (found ") + node->type_name() + ")";
            throw ConfigError(file.toStdString() + ": " +
                              (parent.empty() ? "the top-level value" : "key '" + parent + "'") +
                              found);
        }
        if (!node->contains(key))
            throw ConfigError(file.toStdString() + ": missing key '" + keyPathText(keys) + "'");
        node = &(*node)[key];
        parent += (parent.empty() ? "" : ".") + std::string(key);
    }
    return *node;
}

void wrongType(const QString& file, std::initializer_list<const char*> keys, const char* expected,
               const Json& found) {
    badValue(file, keys, std::string("must be ") + expected + ", not " + found.type_name());
}

void badValue(const QString& file, std::initializer_list<const char*> keys,
              const std::string& problem) {
    throw ConfigError(file.toStdString() + ": key '" + keyPathText(keys) + "' " + problem);
}

} // namespace detail

namespace {

bool fitsInt(const Json& v) {
    constexpr auto most = std::numeric_limits<int>::max();
    constexpr auto least = std::numeric_limits<int>::min();
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= std::uint64_t(most);
    const auto n = v.get<std::int64_t>();
    return n >= least && n <= most;
}

const std::string intRange = std::to_string(std::numeric_limits<int>::min()) + " to " +
                             std::to_string(std::numeric_limits<int>::max());

// Empty when every number lies within the pixel limit; else what is wrong.
std::string pixelProblem(std::initializer_list<int> numbers, const std::string& unit,
                         const std::string& found) {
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

int configInt(const Json& items, std::initializer_list<const char*> keys, const QString& file) {
    const Json& v = detail::lookUp(items, keys, file);
    if (!v.is_number_integer())
        detail::wrongType(file, keys, "an integer", v);
    if (!fitsInt(v))
        detail::badValue(file, keys, "must be an integer from " + intRange + ", not " + v.dump());
    return v.get<int>();
}

bool configBool(const Json& items, std::initializer_list<const char*> keys, const QString& file) {
    const Json& v = detail::lookUp(items, keys, file);
    if (!v.is_boolean())
        detail::wrongType(file, keys, "a boolean", v);
    return v.get<bool>();
}

QString configString(const Json& items, std::initializer_list<const char*> keys,
                     const QString& file) {
    const Json& v = detail::lookUp(items, keys, file);
    if (!v.is_string())
        detail::wrongType(file, keys, "a string", v);
    return QString::fromStdString(v.get<std::string>());
}

std::pair<int, int> configIntPair(const Json& items, std::initializer_list<const char*> keys,
                                  const QString& file) {
    const Json& v = detail::lookUp(items, keys, file);
    const char* expected = "an array of two integers";
    if (!v.is_array())
        detail::wrongType(file, keys, expected, v);
    if (v.size() != 2)
        detail::badValue(file, keys,
                         std::string("must be ") + expected + ", not an array of " +
                             std::to_string(v.size()) + (v.size() == 1 ? " element" : " elements"));
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string element = "element " + std::to_string(i + 1) + " (" + v[i].dump() + ")";
        if (!v[i].is_number_integer())
            detail::badValue(file, keys,
                             std::string("must be ") + expected + "; its " + element +
                                 " is not an integer");
        if (!fitsInt(v[i]))
            detail::badValue(file, keys,
                             "must hold integers from " + intRange + "; its " + element +
                                 " is beyond them");
    }
    return {v[0].get<int>(), v[1].get<int>()};
}

int configPixels(const Json& items, std::initializer_list<const char*> keys, const QString& file) {
    const int n = configInt(items, keys, file);
    const std::string problem = pixelProblem({n}, " pixels", std::to_string(n));
    if (!problem.empty())
        detail::badValue(file, keys, problem);
    return n;
}

std::pair<int, int> configPixelPair(const Json& items, std::initializer_list<const char*> keys,
                                    const QString& file) {
    const auto size = configIntPair(items, keys, file);
    const std::string problem =
        pixelProblem({size.first, size.second}, " pixels per side",
                     "[" + std::to_string(size.first) + ", " + std::to_string(size.second) + "]");
    if (!problem.empty())
        detail::badValue(file, keys, problem);
    return size;
}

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

} // namespace vestrel
