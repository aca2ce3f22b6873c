#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.hpp"
#include "ui/popup/TopNotification.hpp"

namespace engine {
class Image;
class Text;
}

namespace zib {

class DailyMissionRewardData;

// The banner of a completed daily word: the day's reward item and its count.
class CompleteDailyMission final : public TopNotification {
public:
    using TopNotificationData_CompleteDailyMission = TopNotificationEntry<CompleteDailyMission, int32_t, int32_t>;

    engine::Ref<engine::Image> i_imgRewardIcon;
    engine::Ref<engine::Text> i_txtRewardCount;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(const DailyMissionRewardData& reward);
    void SetData(int32_t rewardItemId, int32_t rewardItemCount);
};

} // namespace zib
