/*
 * Lists the columns that fill a mission row, binding each header name to its member.
 */
#include "data/progress/MissionData.hpp"

#include <array>

namespace zib {

namespace {

// eventTypeID and skipType have no column; the loader sets them from the EventType and SkipType
// text.
constexpr std::array<CsvField, 8> kFields{{
    CsvColumn<&MissionData::SetIndex>("SetIndex"),
    CsvColumn<&MissionData::Index>("Index"),
    CsvColumn<&MissionData::EventType>("EventType"),
    CsvColumn<&MissionData::TargetItemIDList>("TargetItemIDList"),
    CsvColumn<&MissionData::ResetEventType>("ResetEventType"),
    CsvColumn<&MissionData::CompleteCount>("CompleteCount"),
    CsvColumn<&MissionData::SkipPrice>("SkipPrice"),
    CsvColumn<&MissionData::SkipType>("SkipType"),
}};

} // namespace

std::span<const CsvField> MissionData::Fields() const { return kFields; }

} // namespace zib
