/*
 * Writes the weekly hunt's progress as obtained over target: three manager events connected in
 * Awake lead to the same UpdateCount, which rereads both numbers from WeeklyEventManager, so the
 * order of the events does not matter.
 */
#include "ui/lobby/WeeklyHunt.hpp"

#include "data/progress/WeeklyEventManager.hpp"
#include "engine/ui/text/Format.hpp"
#include "ui/lobby/LobbyWidgetSupport.hpp"

namespace zib {

void WeeklyHunt::Awake()
{
    Listen(WeeklyEventManager::Event_OnChangeWeeklyEventWeekNumber, [this] { UpdateCount(); });
    Listen(WeeklyEventManager::Event_OnObtainWeeklyEventItem, [this] { UpdateCount(); });
    Listen(WeeklyEventManager::Event_OnRaiseWeeklyEvent, [this] { UpdateCount(); });
}

void WeeklyHunt::UpdateCount()
{
    const WeeklyEventManager& hunt = WeeklyEventManager::Instance();
    LobbyWidget::SetText(i_txtCount, engine::Format("{0}/{1}", hunt.ObtainItemCount(), hunt.TargetItemCount()));
}

} // namespace zib
