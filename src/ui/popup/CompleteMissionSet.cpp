/*
 * Reads both rewards out of the mission set when the entry is made, so SetData works from two
 * numbers and needs no MissionSet.
 */
#include "ui/popup/CompleteMissionSet.hpp"

#include "data/progress/MissionSet.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> CompleteMissionSet::CreateTopNotificationData(const MissionSet& missionSet)
{
    return std::make_unique<TopNotificationData_CompleteMissionSet>(this, missionSet.RewardResultCount(), missionSet.RewardKeyCount());
}

void CompleteMissionSet::SetData(int64_t lRewardResultCount, int64_t lRewardKeyCount)
{
    // A count of 3 reads "x3"; an unset text is skipped.
    if (i_txtRewardMultiplier)
        i_txtRewardMultiplier->SetText(engine::Format("x{0}", lRewardResultCount));
    if (i_txtRewardKeyCount)
        i_txtRewardKeyCount->SetText(engine::Format("x{0}", lRewardKeyCount));
}

} // namespace zib
