#pragma once

#include "gui/core/errors.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <initializer_list>
#include <string>

namespace vestrel {

using Json = nlohmann::ordered_json;

// A settings or theme object as read, with the path of the file it was read
// from, so that every ConfigError about one of its values names that file.
struct ConfigItems {
    Json items = Json::object();
    QString file;
};

namespace detail {
std::string keyPathText(std::initializer_list<const char*> keys);
const Json& lookUp(const Json& items, std::initializer_list<const char*> keys, const QString& file);
[[noreturn]] void wrongType(const QString& file, std::initializer_list<const char*> keys,
                            const char* expected, const Json& found);
[[noreturn]] void badValue(const QString& file, std::initializer_list<const char*> keys,
                           const std::string& problem);
} // namespace detail

// A value of the settings or theme object, looked up by its key path
// ({"font", "title_size"}). A missing key, a value of another JSON type or an
// integer beyond int is a ConfigError naming the file and the key; nothing is
// replaced by a default.
int configInt(const Json& items, std::initializer_list<const char*> keys, const QString& file);
bool configBool(const Json& items, std::initializer_list<const char*> keys, const QString& file);
QString configString(const Json& items, std::initializer_list<const char*> keys,
                     const QString& file);
// An array of exactly two integers, such as "startup_size".
std::pair<int, int> configIntPair(const Json& items, std::initializer_list<const char*> keys,
                                  const QString& file);

// X11 keeps a window's sides in 16 bits; a larger size cannot be shown, and
// some platforms crash allocating its backing store. Every size, margin and
// width of the settings is held to it on both sides of zero, so that sums of a
// few of them stay far within int.
constexpr int kLargestPixelSize = 32767;

// An integer number of pixels (a size, margin or width) within
// kLargestPixelSize either side of zero.
int configPixels(const Json& items, std::initializer_list<const char*> keys, const QString& file);
// An array of two such integers, width first, such as "startup_size".
std::pair<int, int> configPixelPair(const Json& items, std::initializer_list<const char*> keys,
                                    const QString& file);

// The same, naming the file the object was read from.
int configInt(const ConfigItems& source, std::initializer_list<const char*> keys);
bool configBool(const ConfigItems& source, std::initializer_list<const char*> keys);
QString configString(const ConfigItems& source, std::initializer_list<const char*> keys);
std::pair<int, int> configIntPair(const ConfigItems& source,
                                  std::initializer_list<const char*> keys);
int configPixels(const ConfigItems& source, std::initializer_list<const char*> keys);
std::pair<int, int> configPixelPair(const ConfigItems& source,
                                    std::initializer_list<const char*> keys);

} // namespace vestrel
