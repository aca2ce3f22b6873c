#include "ui/lobby/Vehicle.hpp"

#include "engine/ui/text/Format.hpp"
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

} // namespace zib
