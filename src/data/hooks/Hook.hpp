#pragma once

#include <memory>
#include <utility>

#include "library/GameNamespace.hpp"

namespace zib {

// Where the data layer finds the one implementation of an interface that a
// layer above provides (the ad front, the cloud save, the run state, ...).
// The upper layer installs it at start-up; tests install fakes. Callers must
// cope with nothing installed: Get() is then null.
template <class Interface>
class Hook {
public:
    static Interface* Get() { return Slot().get(); }
    static std::shared_ptr<Interface> Shared() { return Slot(); }
    static void Install(std::shared_ptr<Interface> implementation) { Slot() = std::move(implementation); }
    static void Reset() { Slot().reset(); }

private:
    static std::shared_ptr<Interface>& Slot()
    {
        static std::shared_ptr<Interface> s_implementation;
        return s_implementation;
    }
};

// Installs an implementation for a scope and puts the previous one back (tests).
template <class Interface>
class ScopedHook {
public:
    explicit ScopedHook(std::shared_ptr<Interface> implementation) : m_previous(Hook<Interface>::Shared())
    {
        Hook<Interface>::Install(std::move(implementation));
    }
    ~ScopedHook() { Hook<Interface>::Install(std::move(m_previous)); }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    std::shared_ptr<Interface> m_previous;
};

} // namespace zib
