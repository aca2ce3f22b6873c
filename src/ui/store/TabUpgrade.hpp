#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Transform;
}

namespace zib {

class EventProductList;
class RegularProductList;

// The store's upgrades page; built on its first opening.
class TabUpgrade final : public TabWindow {
public:
    // Scene values.
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<EventProductList> i_objEventProductList;
    engine::Ref<RegularProductList> i_objRegularProductList;

protected:
    void Awake() override { m_bInit = false; }
    void OnOpen() override;
};

} // namespace zib
