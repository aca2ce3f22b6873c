#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The reward of one day of the five-day streak; row d - 1 pays day d.
class DailyMissionRewardData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t ID = 0;
    std::string RewardItemID;
    int32_t RewardItemCount = 0;
};

} // namespace zib
