#pragma once

#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class Toggle;

// At most one toggle of the group is on. Without allowSwitchOff the group also
// keeps one on once any is: switching the last one off is refused. The group
// governs its members whether they are shown or hidden.
class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // A copied group starts empty; copied toggles join it when they wake.
    ToggleGroup(const ToggleGroup& other) : Component(other), m_allowSwitchOff(other.m_allowSwitchOff) {}
    ~ToggleGroup() override = default;

    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    int CountOn() const;
    // The first toggle that is on, or null.
    Toggle* FirstActiveToggle() const;
    // Every toggle, on or not, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    // Switches every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // `on` just turned on: the others turn off, in the order they joined.
    void NotifyToggleOn(Toggle* on, bool notify);

    std::vector<Ref<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
    bool m_forcingOff = false;
};

} // namespace engine
