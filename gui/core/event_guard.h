#pragma once

#include "gui/core/output.h"

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace vestrel {

// Reports an exception that reached a place where Qt called in: one line on
// standard error naming where it happened and what it was.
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

// Runs a hook where Qt has called in (an event handler or a slot). No exception
// may cross Qt's event dispatch, so a failure is reported on standard error as
// one line naming the hook, and the event goes on.
template <typename F> void runGuarded(const char* where, F&& hook) {
    try {
        std::forward<F>(hook)();
    } catch (const std::exception& e) {
        printErrorLine(QString::fromUtf8(where) + ": " + QString::fromUtf8(e.what()));
    } catch (...) {
        printErrorLine(QString::fromUtf8(where) + ": unknown error");
    }
}

// Calls a hook member through runGuarded. It calls a copy, so a hook that
// replaces itself is not destroyed while it runs.
template <typename... Args, typename... Values>
void callHook(const char* where, const std::function<void(Args...)>& hook, Values&&... values) {
    runGuarded(where, [&] {
        const auto copy = hook;
        copy(std::forward<Values>(values)...);
    });
}

} // namespace vestrel
