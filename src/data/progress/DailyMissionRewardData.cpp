/*
 * Ties each header name of the daily reward table to the member it fills; the loader repeats the
 * name RewardItemID when reporting a bad cell.
 */
#include "data/progress/DailyMissionRewardData.hpp"

#include <array>

namespace zib {

namespace {

constexpr std::array<CsvField, 3> kFields{{
    CsvColumn<&DailyMissionRewardData::ID>("ID"),
    CsvColumn<&DailyMissionRewardData::RewardItemID>("RewardItemID"),
    CsvColumn<&DailyMissionRewardData::RewardItemCount>("RewardItemCount"),
}};

} // namespace

std::span<const CsvField> DailyMissionRewardData::Fields() const { return kFields; }

} // namespace zib
