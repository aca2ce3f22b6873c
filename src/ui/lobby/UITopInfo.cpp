/*
 * Shows three item counts in the lobby's top bar and opens the store from its buttons. Awake ties
 * one listener per item to the refresh of that item's label, and OnEnable rereads all three.
 * Counts are read through LobbyWidget::Count at each refresh, so no amount is stored here.
 */
#include "ui/lobby/UITopInfo.hpp"

#include <string>

#include "ui/frame/TabManager.hpp"
#include "ui/lobby/LobbyUIManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

namespace {

// The store's pages these buttons open.
constexpr int32_t kStoreBoostsTab = 0;
constexpr int32_t kStoreInAppTab = 1;

void OpenStore(int32_t tab)
{
    // Without a store screen the press does nothing.
    if (TabManager* store = LobbyUIManager::Store())
        store->Open(tab, true);
}

} // namespace

void UITopInfo::Awake()
{
    using LobbyWidget::ListenToItem;
    ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::COIN, true, [this] { UpdateCoin(); });
    ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::PEANUT, true, [this] { UpdateDia(); });
    ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::T_USE_RIDE, true, [this] { UpdateWing(); });
}

void UITopInfo::OnEnable()
{
    UpdateCoin();
    UpdateDia();
    UpdateWing();
}

void UITopInfo::UpdateCoin() { LobbyWidget::SetText(i_txtCoin, std::to_string(LobbyWidget::Count(ITEM_PREDEFINED_ID::COIN))); }
// The label named Dia shows the PEANUT count.
void UITopInfo::UpdateDia() { LobbyWidget::SetText(i_txtDia, std::to_string(LobbyWidget::Count(ITEM_PREDEFINED_ID::PEANUT))); }
void UITopInfo::UpdateWing()
{
    LobbyWidget::SetText(i_txtWing, std::to_string(LobbyWidget::Count(ITEM_PREDEFINED_ID::T_USE_RIDE)));
}

void UITopInfo::OnClick_InApp() { OpenStore(kStoreInAppTab); }
void UITopInfo::OnClick_Boosts() { OpenStore(kStoreBoostsTab); }

} // namespace zib
