/*
 * Turns a click into one Invoke, with nothing after it because a handler may destroy the button.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_onClick.Invoke();
}

} // namespace engine
