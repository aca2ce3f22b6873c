#pragma once

#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
class Transform;
}

namespace zib {

class EventProductList;
class RegularProductList;

// The store popup: event packages and coin and key packs, over the lobby or over the continue offer (which it
// refreshes with the new key count when it closes, so keys bought here can pay the revive at once).
class StorePopup final : public UIScreen, public IStorePopup {
public:
    // Scene values.
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Transform> i_tfmItemHolder;
    engine::Ref<EventProductList> i_objEventProductList;
    engine::Ref<RegularProductList> i_objRegularProductList;

    bool m_bInit = false;

    StorePopup() = default;
    StorePopup(const StorePopup&) = delete;

    void Open() override { UIScreen::Open(); }
    void Close() override;
    void CloseForce() override;
    void OnClick_Close() { Close(); }
    bool IsOpen() const { return m_bOpened; }
    void SetData();

protected:
    void Awake() override;
};

} // namespace zib
