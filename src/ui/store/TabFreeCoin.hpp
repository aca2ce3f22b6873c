#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Transform;
}

namespace zib {

class EarnCoinList;

// The store's free-coin page: the offers not yet taken; built on its first opening.
class TabFreeCoin final : public TabWindow {
public:
    // Scene values.
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<EarnCoinList> i_objEarnCoinList;

protected:
    void Awake() override { m_bInit = false; }
    void OnOpen() override;
};

} // namespace zib
