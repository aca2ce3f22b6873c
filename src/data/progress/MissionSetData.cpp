/*
 * Lists the columns of the mission-set table, each header name tied to the member it fills; the
 * loader uses the name SetIndex again when reporting an error.
 */
#include "data/progress/MissionSetData.hpp"

#include <array>

namespace zib {

namespace {

constexpr std::array<CsvField, 5> kFields{{
    CsvColumn<&MissionSetData::SetIndex>("SetIndex"),
    CsvColumn<&MissionSetData::RewardItemID>("RewardItemID"),
    CsvColumn<&MissionSetData::RewardItemCount>("RewardItemCount"),
    CsvColumn<&MissionSetData::RewardKeyCount>("RewardKeyCount"),
    CsvColumn<&MissionSetData::RoundBase>("RoundBase"),
}};

} // namespace

std::span<const CsvField> MissionSetData::Fields() const { return kFields; }

} // namespace zib
