#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "library/GameNamespace.hpp"
#include "library/usertask/UserTask.hpp"

namespace zib {

// One tier of an achievement: a counted goal and how many of the
// achievement's reward item collecting it grants. Its task index is the
// tier's position.
class SubAchievement : public UserTask {
public:
    SubAchievement(int32_t index, int64_t completeCount, int32_t eventTypeID,
                   std::optional<std::set<int32_t>> eventTargetItemIDList, PROGRESS_TYPE progressType,
                   int32_t resetEventTypeIDList, int32_t rewardCount)
        : UserTask(index, completeCount, eventTypeID, std::move(eventTargetItemIDList), progressType,
                   resetEventTypeIDList),
          m_rewardCount(rewardCount)
    {
    }

    int32_t RewardCount() const { return m_rewardCount; }

private:
    int32_t m_rewardCount;
};

} // namespace zib
