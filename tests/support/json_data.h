#pragma once

// JSON as tests build it for a reader and look into what was stored.

#include "gui/core/config_value.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace vestrel::test {

// `levels` objects or arrays, one inside the other, around the number 1.
inline QByteArray nested(int levels, bool objects) {
    return objects ? QByteArray("{\"a\": ").repeated(levels) + "1" + QByteArray(levels, '}')
                   : QByteArray(levels, '[') + "1" + QByteArray(levels, ']');
}

// A member nested `levels` deep inside the top-level object, with members
// after it: growing the object copies the deep member.
inline QByteArray deepMember(int levels = 200000) {
    return "{\"deep\": " + nested(levels, false) + ", \"after\": 1, \"more\": 2}";
}

// The object's keys in their stored order.
inline std::vector<std::string> objectKeys(const Json& object) {
    std::vector<std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.push_back(it.key());
    return out;
}

} // namespace vestrel::test
