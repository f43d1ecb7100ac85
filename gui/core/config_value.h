#pragma once

#include "gui/core/errors.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>

namespace vestrel {

using Json = nlohmann::ordered_json;

// A settings or theme object as read, with the path of the file it was read
// from as messages show it, so that every ConfigError about one of its values
// names that file.
struct ConfigItems {
    Json items = Json::object();
    QString file;
};

// Every check below names `source`, where the object came from: the path of
// the file it was read from, or what the object is when it was handed in
// rather than read ("panel record"). Its ConfigError reads "source: ", then
// the key path and what is wrong there.

// A value of the settings or theme object, looked up by its key path
// ({"font", "title_size"}). A missing key, a value of another JSON type or an
// integer beyond int is a ConfigError naming the source and the key; nothing is
// replaced by a default.
int configInt(const Json& items, std::initializer_list<const char*> keys, const QString& source);
bool configBool(const Json& items, std::initializer_list<const char*> keys, const QString& source);
QString configString(const Json& items, std::initializer_list<const char*> keys,
                     const QString& source);
// An array of exactly two integers, such as "startup_size".
std::pair<int, int> configIntPair(const Json& items, std::initializer_list<const char*> keys,
                                  const QString& source);

// X11 keeps a window's sides in 16 bits; a larger size cannot be shown, and
// some platforms crash allocating its backing store. Every size, margin and
// width of the settings is held to it on both sides of zero, so that sums of a
// few of them stay far within int.
constexpr int kLargestPixelSize = 32767;

// An integer number of pixels (a size, margin or width) within
// kLargestPixelSize either side of zero.
int configPixels(const Json& items, std::initializer_list<const char*> keys, const QString& source);
// An array of two such integers, width first, such as "startup_size".
std::pair<int, int> configPixelPair(const Json& items, std::initializer_list<const char*> keys,
                                    const QString& source);

// The value at the key path, of any type. A missing key, or a parent that is
// no object, is a ConfigError naming the source and the key.
const Json& configValue(const Json& items, std::initializer_list<const char*> keys,
                        const QString& source);

// The error about the value at the key path: "source: key 'a.b' " and the
// problem. Text from the value that the problem shows goes through
// printableValue.
ConfigError configValueError(const QString& source, std::initializer_list<const char*> keys,
                             const std::string& problem);
// The error about a value that is not of the type expected ("an integer"): it
// shows the type found and the value.
ConfigError configTypeError(const QString& source, std::initializer_list<const char*> keys,
                            const char* expected, const Json& found);

// A JSON value as a message shows it: its JSON text, through printable.
std::string printableValue(const Json& value);

// The same, naming the file the object was read from.
const Json& configValue(const ConfigItems& source, std::initializer_list<const char*> keys);
int configInt(const ConfigItems& source, std::initializer_list<const char*> keys);
bool configBool(const ConfigItems& source, std::initializer_list<const char*> keys);
QString configString(const ConfigItems& source, std::initializer_list<const char*> keys);
std::pair<int, int> configIntPair(const ConfigItems& source,
                                  std::initializer_list<const char*> keys);
int configPixels(const ConfigItems& source, std::initializer_list<const char*> keys);
std::pair<int, int> configPixelPair(const ConfigItems& source,
                                    std::initializer_list<const char*> keys);

// How an integer beyond the range of int is taken.
enum class BeyondInt {
    Refuse,   // no number: for a value that is used as it stands
    Saturate, // the nearest int: for a value that a narrower clamp takes next
};

// An integer written as text: an optional sign and ASCII decimal digits, with
// blanks around them ignored ("40", " -30 ", "+5", "007"). Anything else is no
// number.
std::optional<int> integerFromText(const QString& text, BeyondInt beyond);

// The forms a whole number of a record may take besides a JSON integer.
struct WholeNumberForms {
    enum class Fraction { Refuse, CutTowardZero };
    // A number with a fraction (8.9) is refused or cut toward zero; one without
    // (2.0) is always taken.
    Fraction fraction = Fraction::Refuse;
    // A text holding an integer as integerFromText reads it (" -8 ").
    bool text = false;
};

// A whole number of a record within int: a JSON integer or number, or a text
// where `forms` allows it. Anything else, or a value beyond int, is a
// ConfigError.
int configWholeNumber(const Json& items, std::initializer_list<const char*> keys,
                      const QString& source, WholeNumberForms forms = {});
// A truth value of a record: a JSON boolean, or a number (non-zero is true).
bool configTruthValue(const Json& items, std::initializer_list<const char*> keys,
                      const QString& source);

} // namespace vestrel
