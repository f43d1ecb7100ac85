#pragma once

#include <utility>

namespace vestrel {

// Calls a replaceable hook member through a copy, so that a handler may
// install another handler in its place while it runs.
template <typename Hook, typename... Args> void callHook(const Hook& hook, Args&&... args) {
    const Hook current = hook;
    current(std::forward<Args>(args)...);
}

} // namespace vestrel
