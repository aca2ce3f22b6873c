/*
 * Writes the player's PEANUT and COIN counts into the top bar. Awake subscribes to changes of both
 * items, and OnEnable rewrites both labels and applies the plus button's setting; the connections
 * are kept in m_listeners until OnDestroy clears them.
 */
#include "ui/lobby/Asset.hpp"

#include <string>

#include "engine/ui/Button.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void Asset::Awake()
{
    LobbyWidget::ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::PEANUT, true, [this] { UpdateKey(); });
    LobbyWidget::ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::COIN, true, [this] { UpdateCoin(); });
}

void Asset::OnEnable()
{
    UpdateKey();
    UpdateCoin();
    if (i_btnPlus)
        i_btnPlus->SetInteractable(i_bPlusButton);
    if (i_objPlusIcon)
        i_objPlusIcon->SetActive(i_bPlusButton);
}

void Asset::UpdateKey() { LobbyWidget::SetText(i_txtKey, std::to_string(LobbyWidget::Count(ITEM_PREDEFINED_ID::PEANUT))); }
void Asset::UpdateCoin() { LobbyWidget::SetText(i_txtCoin, std::to_string(LobbyWidget::Count(ITEM_PREDEFINED_ID::COIN))); }

} // namespace zib
