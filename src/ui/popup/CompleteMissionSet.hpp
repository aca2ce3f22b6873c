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

class MissionSet;

// The banner of a completed mission set: its score multiplier and its key reward, each as "x{0}".
class CompleteMissionSet final : public TopNotification {
public:
    using TopNotificationData_CompleteMissionSet = TopNotificationEntry<CompleteMissionSet, int64_t, int64_t>;

    // Scene values.
    engine::Ref<engine::Text> i_txtRewardMultiplier;
    engine::Ref<engine::Text> i_txtRewardKeyCount;

    std::unique_ptr<TopNotificationData> CreateTopNotificationData(const MissionSet& missionSet);
    void SetData(int64_t lRewardResultCount, int64_t lRewardKeyCount);
};

} // namespace zib
