/*
 * Packs a rank, an item id and a count into a notification entry tied to this banner, and later
 * writes such a set into the banner's widgets, skipping those the scene leaves unset.
 */
#include "ui/popup/WeeklyRankingReward.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"

namespace zib {

std::unique_ptr<TopNotificationData> WeeklyRankingReward::CreateTopNotificationData(int32_t nRank, int32_t nRewardItemID, int32_t nRewardItemCount)
{
    return std::make_unique<TopNotificationData_WeeklyRankingReward>(this, nRank, nRewardItemID, nRewardItemCount);
}

void WeeklyRankingReward::SetData(int32_t nRank, int32_t nRewardItemID, int32_t nRewardItemCount)
{
    if (i_txtRank)
        i_txtRank->SetText(std::to_string(nRank));
    if (i_imgIcon)
        i_imgIcon->SetSprite(ItemIcon(nRewardItemID));
    if (i_txtCount)
        i_txtCount->SetText(engine::Format("x{0}", nRewardItemCount));
}

} // namespace zib
