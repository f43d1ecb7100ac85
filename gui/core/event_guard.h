#pragma once

#include "gui/core/hooks.h"

#include <exception>
#include <functional>
#include <utility>

namespace vestrel {

// Reports an exception that reached a place where Qt called in: one line on
// standard error naming where it happened and what it was. `where` names the
// place as "Class.member": the event handler, slot or hook that ran, or, for
// an unnamed connection, the member whose signal it was ("PyTitleBar.close_button").
void reportEventError(const char* where, const std::exception* error);

// Runs an owner's hook from inside a Qt event handler, slot or timer. No
// exception may cross Qt's event dispatch, so one is reported here and the
// event ends; programmatic calls do not go through this and let it through.
template <typename Fn> void guardEvent(const char* where, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
    } catch (const std::exception& e) {
        reportEventError(where, &e);
    } catch (...) {
        reportEventError(where, nullptr);
    }
}

// Calls a hook member (through a copy, see callHook) where Qt has called in.
template <typename... Args, typename... Values>
void callHookGuarded(const char* where, const std::function<void(Args...)>& hook,
                     Values&&... values) {
    guardEvent(where, [&] { callHook(hook, std::forward<Values>(values)...); });
}

} // namespace vestrel
