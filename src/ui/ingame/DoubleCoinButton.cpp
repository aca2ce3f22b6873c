/*
 * Switches between the offer and its disabled mark by the inventory's count of COIN_2X_OBTAIN.
 * Enabling the component and an add event for that item both lead to Refresh, which reads the
 * count anew.
 */
#include "ui/ingame/DoubleCoinButton.hpp"

#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/ui/Button.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

void DoubleCoinButton::Awake()
{
    // The listener is registered with this, so the connection is kept for OnDestroy to disconnect.
    m_addListener = Inventory::Instance().EventManager().AddListener<&DoubleCoinButton::OnAddDoubleCoin>(
        InventoryEventType::ADD, static_cast<int32_t>(ITEM_PREDEFINED_ID::COIN_2X_OBTAIN), this);
}

void DoubleCoinButton::OnAddDoubleCoin(Item&, int64_t) { Refresh(); }

void DoubleCoinButton::Refresh()
{
    const bool offer = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN_2X_OBTAIN) <= 0;
    if (i_btnDoubleCoin) {
        i_btnDoubleCoin->gameObject()->SetActive(offer);
        i_btnDoubleCoin->SetInteractable(offer);
    }
    if (i_objDisable)
        i_objDisable->SetActive(!offer);
}

void DoubleCoinButton::OnClick_DoubleCoin()
{
    // The doubler has its own one-row popup (the packs popup would bury it among the coin packs).
    PopupManager* popups = PopupManager::Instance();
    // Without a popup manager, or a popup found under that reference, the tap does nothing.
    if (IPopupFront* doubler = popups ? PopupManager::Find<IPopupFront>(popups->i_objDoubleCoinPopup) : nullptr)
        doubler->Open();
}

} // namespace zib
