#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "ui/popup/TopNotification.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

// The banner of a weekly ranking reward: the rank, the item's icon and the count.
class WeeklyRankingReward final : public TopNotification {
public:
    using TopNotificationData_WeeklyRankingReward = TopNotificationEntry<WeeklyRankingReward, int32_t, int32_t, int32_t>;

    // Scene values.
    engine::Ref<engine::Text> i_txtRank;
    engine::Ref<engine::Image> i_imgIcon;
    engine::Ref<engine::Text> i_txtCount;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(int32_t nRank, int32_t nRewardItemID, int32_t nRewardItemCount);
    void SetData(int32_t nRank, int32_t nRewardItemID, int32_t nRewardItemCount);
};

} // namespace zib
