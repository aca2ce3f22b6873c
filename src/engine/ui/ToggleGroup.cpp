/*
 * Tracks the toggles of a group and switches them off on request. Toggles add and remove
 * themselves, and Toggle::Set calls back into NotifyToggleOn and reads m_forcingOff and CountOn()
 * to decide whether a switch-off is allowed.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace engine {

void ToggleGroup::Register(Toggle* t)
{
    for (const auto& r : m_toggles)
        if (r.get() == t)
            return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t)
{
    // Entries whose toggle is gone are swept out on the way.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return r.get() == t || !r; });
}

int ToggleGroup::CountOn() const
{
    int n = 0;
    for (const auto& r : m_toggles)
        if (r && r->isOn())
            ++n;
    return n;
}

bool ToggleGroup::AnyTogglesOn() const { return CountOn() > 0; }

Toggle* ToggleGroup::FirstActiveToggle() const
{
    for (const auto& r : m_toggles)
        if (r && r->isOn())
            return r.get();
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> out;
    for (const auto& r : m_toggles)
        if (r)
            out.push_back(r.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify)
{
    // By index: a handler may add or remove members.
    for (size_t i = 0; i < m_toggles.size(); ++i) {
        Toggle* t = m_toggles[i].get();
        // `on` is already marked on, so with it registered CountOn() is at least 2 and Toggle::Set
        // does not refuse.
        if (t && t != on && t->isOn())
            t->Set(false, notify);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    // Lifts the keep-one rule in Toggle::Set; without it the last toggle would stay on.
    m_forcingOff = true;
    for (size_t i = 0; i < m_toggles.size(); ++i)
        if (Toggle* t = m_toggles[i].get())
            t->Set(false, notify);
    m_forcingOff = false;
}

} // namespace engine
