/*
 * Binds seven text columns of the achievement table to the members of a row, so the table reader
 * can fill a row through Fields(); the three parsed members have no column and keep their defaults
 * until the loader sets them.
 */
#include "data/progress/AchievementData.hpp"

#include <array>

namespace zib {

namespace {

constexpr std::array<CsvField, 7> kFields{{
    CsvColumn<&AchievementData::Index>("Index"),
    CsvColumn<&AchievementData::EventType>("EventType"),
    CsvColumn<&AchievementData::TargetItemIDList>("TargetItemIDList"),
    CsvColumn<&AchievementData::ResetEventType>("ResetEventType"),
    CsvColumn<&AchievementData::CompleteCountList>("CompleteCountList"),
    CsvColumn<&AchievementData::RewardItemID>("RewardItemID"),
    CsvColumn<&AchievementData::RewardItemCountList>("RewardItemCountList"),
}};

} // namespace

std::span<const CsvField> AchievementData::Fields() const { return kFields; }

} // namespace zib
