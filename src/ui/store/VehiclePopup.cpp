/*
 * Keeps the ride-ticket count current through two inventory listeners and shows the price of the
 * product looked up in Awake. Opening the popup redraws both, while an inventory event redraws the
 * count alone.
 */
#include "ui/store/VehiclePopup.hpp"

#include <string>

#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

void VehiclePopup::Awake()
{
    constexpr int32_t ride = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE);
    InventoryEventManager& events = Inventory::Instance().EventManager();
    m_addListener = events.AddListener<&VehiclePopup::OnAddRide>(InventoryEventType::ADD, ride, this);
    // Used tickets too, so the count is never stale while it shows.
    m_consumeListener = events.AddListener<&VehiclePopup::OnAddRide>(InventoryEventType::CONSUME, ride, this);
    m_objProductData = ProductDataManager::Instance().GetByItemID(ride);
    UIScreen::Awake();
}

void VehiclePopup::UpdateUI()
{
    UpdateUI_Count();
    SetPrice();
}

void VehiclePopup::UpdateUI_Count()
{
    // Read from the inventory, not from the listener's arguments, so adding and consuming can
    // share one handler.
    if (i_txtCount)
        i_txtCount->SetText(std::to_string(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::T_USE_RIDE)));
}

} // namespace zib
