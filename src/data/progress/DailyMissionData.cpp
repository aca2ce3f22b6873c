/*
 * Binds the two columns of the word table to the members the table reader fills.
 */
#include "data/progress/DailyMissionData.hpp"

#include <array>

namespace zib {

namespace {

constexpr std::array<CsvField, 2> kFields{{
    CsvColumn<&DailyMissionData::ID>("ID"),
    CsvColumn<&DailyMissionData::Text>("Text"),
}};

} // namespace

std::span<const CsvField> DailyMissionData::Fields() const { return kFields; }

} // namespace zib
