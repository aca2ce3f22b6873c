#pragma once

#include "library/GameNamespace.hpp"

namespace zib {

// The game's logging front. It does nothing on purpose: the calls stay in the
// callers as notes for whoever debugs them, and cost nothing. Real diagnostics
// go through engine::Log.
class TLog {
public:
    template <class... Args>
    static void Log(const Args&...) {}
    template <class... Args>
    static void LogError(const Args&...) {}
    template <class... Args>
    static void LogWarning(const Args&...) {}
};

} // namespace zib
