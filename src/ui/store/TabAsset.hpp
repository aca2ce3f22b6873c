#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/TabWindow.hpp"

namespace engine {
class Text;
class Transform;
}

namespace zib {

class EventProductList;
class RegularProductList;

// The store's packs page: the event packages, then the coin and key packs; built on its first opening.
class TabAsset final : public TabWindow {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtTitle;
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<EventProductList> i_objEventProductList;
    engine::Ref<RegularProductList> i_objRegularProductList;

    void SetData();
    void Close() override { TabWindow::Close(); }

protected:
    void Awake() override;
    void OnOpen() override;
};

} // namespace zib
