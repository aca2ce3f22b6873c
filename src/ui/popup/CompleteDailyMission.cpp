/*
 * Reduces a daily reward to two integers, the converted item id and the count, inside a banner
 * entry; SetData takes the same pair and turns the id into an icon.
 */
#include "ui/popup/CompleteDailyMission.hpp"

#include <string>

#include "data/content/ItemDataCSV.hpp"
#include "data/progress/DailyMissionRewardData.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> CompleteDailyMission::CreateTopNotificationData(const DailyMissionRewardData& reward)
{
    return std::make_unique<TopNotificationData_CompleteDailyMission>(
        this, ItemDataCSV::ConvertItemId(reward.RewardItemID), reward.RewardItemCount);
}

void CompleteDailyMission::SetData(int32_t rewardItemId, int32_t rewardItemCount)
{
    // The icon and the text are checked separately, so a banner may lack either.
    if (i_imgRewardIcon)
        i_imgRewardIcon->SetSprite(ItemIcon(rewardItemId));
    if (i_txtRewardCount)
        i_txtRewardCount->SetText(std::to_string(rewardItemCount));
}

} // namespace zib
