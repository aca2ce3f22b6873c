#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The player's cat on the result screen: borrowed from the shared models when shown (the run gives up its
// runner's models first) and given back when the screen closes, once, so the run and the lobby get their
// models again whichever way the player leaves.
class ResultCharacterModel final : public Component {
public:
    engine::Ref<GameObject> m_characterModel;

    // Borrows the model and shows it idling.
    void OnShowTweenComplete();
    // Gives the model back (nothing when none is held).
    void OnPreClose();
    bool HoldsModel() const { return static_cast<bool>(m_characterModel); }

protected:
    void OnEnable() override { OnShowTweenComplete(); }
};

} // namespace zib
