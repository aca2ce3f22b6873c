#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class Button;
}

namespace zib {

class Item;

// The result screen's offer of the coin doubler: shown while the player owns none, replaced by its
// disabled mark once one is owned (also the moment one is added).
class DoubleCoinButton final : public Component {
public:
    // Scene values.
    engine::Ref<engine::Button> i_btnDoubleCoin;
    engine::Ref<GameObject> i_objDisable;

    DoubleCoinButton() = default;
    DoubleCoinButton(const DoubleCoinButton&) = delete;

    void Refresh();
    // The offer's tap: the store popup, where the coin doubler is sold.
    void OnClick_DoubleCoin();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override { m_addListener.Disconnect(); }

private:
    void OnAddDoubleCoin(Item& item, int64_t count);

    engine::Connection m_addListener;
};

} // namespace zib
