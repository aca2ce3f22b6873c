/*
 * Offers one product and closes when the inventory reports that the matching item was added.
 */
#include "ui/store/DoubleCoinPopup.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "ui/store/EventProductItem.hpp"

namespace zib {

void DoubleCoinPopup::Awake()
{
    // Set before any opening, since Open asks this item whether it is sold out.
    if (i_objEventProductItem)
        i_objEventProductItem->SetData(
            ProductDataManager::Instance().GetSetProductDataByID(ProductData::PRODUCT_IT_COIN_2X_OBTAIN));
    // Listens for this one item id; the connection is held in a member.
    m_addListener = Inventory::Instance().EventManager().AddListener<&DoubleCoinPopup::OnAddDoubleCoin>(
        InventoryEventType::ADD, static_cast<int32_t>(ITEM_PREDEFINED_ID::COIN_2X_OBTAIN), this);
    UIScreen::Awake();
}

void DoubleCoinPopup::Open()
{
    if (i_objEventProductItem && i_objEventProductItem->IsSoldOut())
        return;
    UIScreen::Open();
}

void DoubleCoinPopup::OnAddDoubleCoin(Item&, int64_t) { Close(); }

} // namespace zib
