#pragma once

#include "engine/ui/CallList.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine {

// An on/off switch. A click flips it; so does SetIsOn from code, and both raise
// onValueChanged (SetIsOnWithoutNotify does not). Its graphic (a check mark)
// shows while it is on. In a group, turning one on turns the others off first,
// each raising its own change before the one turning on raises its own.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other) = default;
    ~Toggle() override;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return m_group.get(); }
    // Joining a group while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    Graphic* graphic() const { return m_graphic.get(); }
    void SetGraphic(Graphic* g);

    CallList<bool>& onValueChanged() { return m_onValueChanged; }

    void OnPointerClick(const PointerEventData& e) override;
    bool AcceptsClick() const override { return IsInteractable(); }

protected:
    void Awake() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
    CallList<bool> m_onValueChanged;
};

} // namespace engine
