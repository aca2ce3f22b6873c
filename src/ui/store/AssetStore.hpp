#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Transform;
}

namespace zib {

class RegularProductList;

// The coin and key packs on their own, built on the first opening.
class AssetStore final : public UIScreen, public IPopupFront {
public:
    // Scene values.
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<RegularProductList> i_objRegularProductList;

    bool m_bInit = false;

    AssetStore() = default;
    AssetStore(const AssetStore&) = delete;

    void Open() override;
    void OnClick_Close() { Close(); }
    // Builds the rows again.
    void SetData();
};

} // namespace zib
