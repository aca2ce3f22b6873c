#pragma once

#include <cstdint>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIScreen.hpp"
#include "ui/store/ProductItem.hpp"

namespace zib {

class Item;

// The ride-ticket popup: the tickets held, following every ticket added or used, and the ticket for sale.
class VehiclePopup final : public UIScreen, public ProductItem, public IPopupFront {
public:
    // Scene values.
    engine::Ref<engine::Text> i_txtCount;

    VehiclePopup() = default;
    VehiclePopup(const VehiclePopup&) = delete;

    void Open() override { UIScreen::Open(); }
    void OnClick_Close() { Close(); }
    void OnClick_Buy() { OnClick_Purchase(); }
    void UpdateUI();
    void UpdateUI_Count();
    void OnAddRide(Item&, int64_t) { UpdateUI_Count(); }

protected:
    void Awake() override;
    void OnOpen() override { UpdateUI(); }

private:
    engine::Connection m_addListener;
    engine::Connection m_consumeListener;
};

} // namespace zib
