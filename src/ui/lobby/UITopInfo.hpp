#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Text;
}

namespace zib {

// The currency bar at the top of the lobby: coins, keys and ride tickets, each refreshed when shown and on
// every change of its own item. Its buttons open the store on the packs (InApp) or the boosts.
class UITopInfo final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtDia;
    engine::Ref<engine::Text> i_txtCoin;
    engine::Ref<engine::Text> i_txtWing;

    void OnClick_InApp();
    void OnClick_Boosts();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { m_listeners.clear(); }

private:
    void UpdateCoin();
    void UpdateDia();
    void UpdateWing();

    std::vector<engine::Connection> m_listeners;
};

} // namespace zib
