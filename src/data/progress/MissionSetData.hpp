#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the mission-set table; RoundBase 1 marks the row from which the
// sets repeat past the table's end.
class MissionSetData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t SetIndex = 0;
    std::string RewardItemID;
    int32_t RewardItemCount = 0;
    int32_t RewardKeyCount = 0;
    int32_t RoundBase = 0;
};

} // namespace zib
