/*
 * Fills the popup from MissionManager each time it opens, through OnOpen. The set number comes
 * from the manager itself, so it is written even when there is no current set.
 */
#include "ui/popup/MissionPopup.hpp"

#include <string>

#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "library/localization/LocalizationManager.hpp"

namespace zib {

void MissionPopup::UpdateUI()
{
    const MissionManager& missions = MissionManager::Instance();
    if (i_txtMissionSetNumber)
        i_txtMissionSetNumber->SetText(engine::Format(LocalizationManager::Instance().GetText("UI", "MISSION_SET_NUMBER"),
                                                      static_cast<int64_t>(missions.CurrentMissionSetNumber())));
    const std::shared_ptr<MissionSet> set = missions.CurrentMissionSet();
    // Without a set the two reward texts keep what they last showed.
    if (!set)
        return;
    // Plain digits here, without the "x" that the CompleteMissionSet banner puts in front.
    if (i_txtRewardMultiplier)
        i_txtRewardMultiplier->SetText(std::to_string(set->RewardResultCount()));
    if (i_txtRewardKeyCount)
        i_txtRewardKeyCount->SetText(std::to_string(set->RewardKeyCount()));
}

} // namespace zib
