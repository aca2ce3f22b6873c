#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the achievement table. The loader fills the last three members
// from the text cells once the row has passed its checks.
class AchievementData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t Index = 0;
    std::string EventType;
    std::string TargetItemIDList;
    std::string ResetEventType;
    std::string CompleteCountList;
    std::string RewardItemID;
    std::string RewardItemCountList;

    int32_t eventTypeID = 0;
    std::vector<int64_t> completeCounts;
    std::vector<int32_t> rewardCounts;
};

} // namespace zib
