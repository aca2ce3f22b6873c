#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine {

Toggle::~Toggle()
{
    if (ToggleGroup* g = m_group.get())
        g->Unregister(this);
}

void Toggle::Awake()
{
    // A copied toggle keeps its group (redirected into the copy when the group
    // was copied too) and joins it here.
    if (ToggleGroup* g = m_group.get())
        g->Register(this);
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.get(); old && old != group)
        old->Unregister(this);
    m_group = group;
    if (!group)
        return;
    group->Register(this);
    if (m_isOn)
        group->NotifyToggleOn(this, true);
}

void Toggle::SetGraphic(Graphic* g)
{
    m_graphic = g;
    UpdateGraphic();
}

void Toggle::UpdateGraphic()
{
    if (Graphic* g = m_graphic.get())
        g->SetRendererAlpha(m_isOn ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify)
{
    if (on == m_isOn)
        return;
    ToggleGroup* group = m_group.get();
    if (!on && group && !group->m_allowSwitchOff && !group->m_forcingOff && group->CountOn() <= 1)
        return; // the group keeps one on
    m_isOn = on;
    if (on && group)
        group->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify)
        m_onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    SetIsOn(!m_isOn);
}

} // namespace engine
