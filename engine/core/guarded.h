#pragma once
// Game code runs inside the engine's loops: component hooks, contact and pointer handlers,
// click listeners, tween callbacks, routines. An error it throws is logged and the loop goes
// on, so one faulty component does not stop the frame for everything else.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// Logs `error` as `prefix` followed by its message, or as `unknown` when it is not a
// std::exception (then it has no message to show).
inline void LogException(std::exception_ptr error, std::string_view prefix, std::string_view unknown) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (prefix.empty()) {
            LogError(e.what());
        } else {
            LogError(std::string(prefix) + e.what());
        }
    } catch (...) {
        LogError(unknown);
    }
}

// Runs `f`; what it throws is logged (see LogException) and goes no further.
template <class F>
void GuardedCall(F&& f, std::string_view unknown, std::string_view prefix = {}) {
    try {
        f();
    } catch (...) {
        LogException(std::current_exception(), prefix, unknown);
    }
}

}  // namespace engine
