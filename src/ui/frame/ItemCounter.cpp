/*
 * Listens for adds and uses of one item and, on either, reads the total from the inventory again
 * instead of summing the amounts.
 */
#include "ui/frame/ItemCounter.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"

namespace zib {

void ItemCounter::Awake()
{
    InventoryEventManager& events = Inventory::Instance().EventManager();
    // The listeners are registered for the id held at this moment, so i_nItemID has to be set
    // before the counter wakes.
    m_addListener = events.AddListener<&ItemCounter::OnChange>(InventoryEventType::ADD, i_nItemID, this);
    m_consumeListener = events.AddListener<&ItemCounter::OnChange>(InventoryEventType::CONSUME, i_nItemID, this);
}

void ItemCounter::OnChange(Item&, int64_t) { Refresh(); }

void ItemCounter::Refresh()
{
    if (i_txtCount)
        i_txtCount->SetText(engine::Format("{0:N0}", Inventory::Instance().GetItemCount(i_nItemID)));
}

} // namespace zib
