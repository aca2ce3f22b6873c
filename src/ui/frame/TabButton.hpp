#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The button on a tab screen's bar that opens one page. While its page is open it cannot be pressed, which is
// how the bar shows the page the player is on.
class TabButton final : public Component {
public:
    // Scene value, optional: the tab's lit look, shown while its page is open (the button then cannot be
    // pressed).
    engine::Ref<GameObject> i_objSelected;

    // Sets the interactable flag of the button on the same object (nothing when there is none).
    void SetEnable(bool bEnable);
    void Enable() { SetEnable(true); }
    void Disable() { SetEnable(false); }
};

} // namespace zib
