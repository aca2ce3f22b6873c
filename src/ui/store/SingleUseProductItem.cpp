/*
 * Binds a product to a row and keeps its state line in step with the inventory. SetData registers
 * OnChange_ItemAmount for both adding and consuming the item, and each event leads back to
 * SetStateString, which writes the line anew.
 */
#include "ui/store/SingleUseProductItem.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/resources/ResourceManager.hpp"

namespace zib {

void SingleUseProductItem::SetData(std::shared_ptr<const ProductData> product)
{
    m_objProductData = std::move(product);
    // Without item data there is no item to listen for, so the row keeps its earlier texts.
    if (!m_objProductData || !m_objProductData->ItemData())
        return;
    const int32_t itemId = m_objProductData->ItemData()->ID;
    InventoryEventManager& events = Inventory::Instance().EventManager();
    m_addListener = events.AddListener<&SingleUseProductItem::OnChange_ItemAmount>(InventoryEventType::ADD, itemId, this);
    m_consumeListener =
        events.AddListener<&SingleUseProductItem::OnChange_ItemAmount>(InventoryEventType::CONSUME, itemId, this);
    if (i_imgIcon)
        i_imgIcon->SetSprite(ResourceManager::Instance().GetIcon(itemId));
    if (i_txtName)
        i_txtName->SetText(m_objProductData->DisplayString());
    SetPrice();
    SetStateString();
}

// Ignores the reported amount and reads the total from the inventory again, which needs that total
// to be up to date when the event arrives.
void SingleUseProductItem::OnChange_ItemAmount(Item&, int64_t) { SetStateString(); }

void SingleUseProductItem::SetStateString()
{
    if (!i_txtState || !m_objProductData || !m_objProductData->ItemData())
        return;
    const LocalizationManager& phrases = LocalizationManager::Instance();
    const int32_t itemId = m_objProductData->ItemData()->ID;
    // Ride tickets and random boxes show a fixed description. Other items show the owned count:
    // with 3 owned, the phrase is filled with 3.
    if (itemId == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE))
        i_txtState->SetText(phrases.GetText("UI", "SHOP_ITEM_DESCRIPTION_WING"));
    else if (itemId == static_cast<int32_t>(ITEM_PREDEFINED_ID::T_RANDOM_BOX))
        i_txtState->SetText(phrases.GetText("UI", "SHOP_ITEM_DESCRIPTION_RANDOM_BOX"));
    else
        i_txtState->SetText(engine::Format(phrases.GetText("UI", "SHOP_ITEM_DESCRIPTION_REMAIN_COUNT"),
                                           Inventory::Instance().GetItemCount(itemId)));
}

} // namespace zib
