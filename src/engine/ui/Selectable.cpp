/*
 * Keeps a target graphic's tint in step with the pointer and the interactable flag. The pointer
 * handlers and the setters store their change and then call ApplyState, which works the state out
 * afresh from the flags and writes the tint. The state itself is not stored, so a changed flag
 * shows only after ApplyState runs.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"

#include "engine/ui/Graphic.hpp"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other), IPointerDownHandler(other), IPointerUpHandler(other), IPointerEnterHandler(other),
      IPointerExitHandler(other), m_targetGraphic(other.m_targetGraphic), m_colors(other.m_colors),
      m_transition(other.m_transition), m_interactable(other.m_interactable)
{
}

void Selectable::SetInteractable(bool on)
{
    if (on == m_interactable)
        return;
    m_interactable = on;
    ApplyState();
}

Graphic* Selectable::targetGraphic() const
{
    if (Graphic* g = m_targetGraphic.get())
        return g;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g)
{
    m_targetGraphic = g;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& c)
{
    m_colors = c;
    ApplyState();
}

void Selectable::SetTransition(Transition t)
{
    m_transition = t;
    ApplyState();
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    // A press that slides off the widget falls through to Normal, and turns Pressed again if the
    // pointer comes back before the release.
    if (m_pointerDown && m_pointerInside)
        return SelectionState::Pressed;
    if (m_pointerInside && !m_pointerDown)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState()
{
    Graphic* g = targetGraphic();
    if (!g)
        return;
    if (m_transition == Transition::None) {
        // White takes off a tint left by an earlier ColorTint state.
        g->SetTint(Color::white());
        return;
    }
    Color c;
    switch (currentSelectionState()) {
    case SelectionState::Normal: c = m_colors.normalColor; break;
    case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
    case SelectionState::Pressed: c = m_colors.pressedColor; break;
    case SelectionState::Disabled: c = m_colors.disabledColor; break;
    }
    g->SetTint(c * m_colors.colorMultiplier);
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable()
{
    // Forgets the pointer, so a press cut short by disabling doesn't show as Pressed once the
    // widget is enabled again.
    m_pointerDown = false;
    m_pointerInside = false;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    // Recorded even when not interactable, so the right state shows if the widget becomes
    // interactable during the press.
    m_pointerDown = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    m_pointerDown = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&)
{
    m_pointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&)
{
    m_pointerInside = false;
    ApplyState();
}

} // namespace engine
