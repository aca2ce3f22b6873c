#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
class Text;
}

namespace zib {

// The keys and coins of a tab screen's top bar, refreshed when shown and on every change of either; its plus
// button is shown and pressable only where the screen wants it.
class Asset final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtKey;
    engine::Ref<engine::Text> i_txtCoin;
    bool i_bPlusButton = true;
    engine::Ref<engine::Button> i_btnPlus;
    engine::Ref<GameObject> i_objPlusIcon;

    void OnClick_Plus() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { m_listeners.clear(); }

private:
    void UpdateKey();
    void UpdateCoin();

    std::vector<engine::Connection> m_listeners;
};

} // namespace zib
