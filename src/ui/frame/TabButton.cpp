/*
 * Turns a tab's button on or off and shows its selected look in the opposite state.
 */
#include "ui/frame/TabButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

namespace zib {

void TabButton::SetEnable(bool bEnable)
{
    if (auto* button = GetComponent<engine::Button>())
        button->SetInteractable(bEnable);
    if (i_objSelected)
        i_objSelected->SetActive(!bEnable);
}

} // namespace zib
