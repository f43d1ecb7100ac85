#pragma once

#include "gui/core/errors.h"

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

// Runs a step of a change that a control has already made (its value hook,
// which sends the request). A failure means the change did not take effect:
// `undo` puts back what the change altered, and the failure goes on. A
// ChangeKept failure came after the change took effect: nothing is undone.
template <typename Change, typename Undo> void undoIfRefused(Change&& change, Undo&& undo) {
    try {
        std::forward<Change>(change)();
    } catch (const ChangeKept&) {
        throw;
    } catch (...) {
        std::forward<Undo>(undo)();
        throw;
    }
}

} // namespace vestrel
