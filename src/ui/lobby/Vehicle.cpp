/*
 * Shows the ride-ticket count as text such as "x3", rewritten on changes of the T_USE_RIDE item,
 * and opens the ride-ticket popup from its button; without a popup manager the press does nothing.
 */
#include "ui/lobby/Vehicle.hpp"

#include "engine/ui/text/Format.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void Vehicle::Awake()
{
    LobbyWidget::ListenToItem(m_listeners, this, ITEM_PREDEFINED_ID::T_USE_RIDE, true, [this] { UpdateAmount(); });
}

void Vehicle::UpdateAmount()
{
    LobbyWidget::SetText(i_txtVehicleAmount, engine::Format("x{0}", LobbyWidget::Count(ITEM_PREDEFINED_ID::T_USE_RIDE)));
}

void Vehicle::OnClick_BuyTickets()
{
    if (PopupManager* popups = PopupManager::Instance())
        LobbyWidget::OpenPopup(popups->i_objVehiclePopup, "ride ticket");
}

} // namespace zib
