/*
 * Takes the mission's display text when the entry is made, so SetData has just a string to show
 * and needs no Mission.
 */
#include "ui/popup/CompleteSubMission.hpp"

#include "data/progress/Mission.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> CompleteSubMission::CreateTopNotificationData(const Mission& mission)
{
    return std::make_unique<TopNotificationData_CompleteSubMission>(this, mission.DisplayString());
}

void CompleteSubMission::SetData(const std::string& strMission)
{
    if (i_txtMission)
        i_txtMission->SetText(strMission);
}

} // namespace zib
