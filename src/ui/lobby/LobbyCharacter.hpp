#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class UiModelHolder;
}

namespace zib {

// The player's cat and its companion toy standing on the lobby's stage, in their selected looks, while the
// main panel is shown. The models are the ones the run shares: the panel raises the resource manager's UI-start
// event before it takes them (the run lets go of its runner and companion) and the UI-end event after it gives
// them back (the run takes its runner again; the companion comes back when a run starts).
class LobbyCharacter final : public Component {
public:
    // Scene values: where the cat and the toy stand.
    engine::Ref<engine::UiModelHolder> i_holderCat;
    engine::Ref<engine::UiModelHolder> i_holderToy;

    GameObject* catModel() const { return m_cat.get(); }
    GameObject* toyModel() const { return m_toy.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override { GiveModelsBack(); }

private:
    engine::Routine TakeModelsAtEndOfFrame();
    void TakeModels();
    void GiveModelsBack();
    void Place(const engine::Ref<engine::UiModelHolder>& holder, GameObject* model, float yaw, const char* idle);

    engine::Ref<GameObject> m_cat;
    engine::Ref<GameObject> m_toy;
    // Between the UI-start event this panel raised and its UI-end event.
    bool m_holding = false;
};

} // namespace zib
