#pragma once

#include <utility>

namespace vestrel {

// Calls a replaceable hook member through a copy, so that a handler may
// install another handler in its place while it runs. An emptied hook is
// skipped, as the do-nothing default it replaces would be.
template <typename Hook, typename... Args> void callHook(const Hook& hook, Args&&... args) {
    const Hook current = hook;
    if (current)
        current(std::forward<Args>(args)...);
}

} // namespace vestrel
