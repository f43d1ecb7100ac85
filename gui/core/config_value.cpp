#include "gui/core/config_value.h"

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
    for (const char* key : keys) {
        if (!node->is_object() || !node->contains(key))
            throw ConfigError(file.toStdString() + ": missing key '" + keyPathText(keys) + "'");
        node = &(*node)[key];
    }
    return *node;
}

void wrongType(const QString& file, std::initializer_list<const char*> keys, const char* expected,
               const Json& found) {
    throw ConfigError(file.toStdString() + ": key '" + keyPathText(keys) + "' must be " + expected +
                      ", not " + found.type_name());
}

} // namespace detail

int configInt(const Json& items, std::initializer_list<const char*> keys, const QString& file) {
    const Json& v = detail::lookUp(items, keys, file);
    if (!v.is_number_integer())
        detail::wrongType(file, keys, "an integer", v);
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
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        detail::wrongType(file, keys, "an array of two integers", v);
    return {v[0].get<int>(), v[1].get<int>()};
}

} // namespace vestrel
