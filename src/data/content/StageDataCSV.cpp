/*
 * Binds six stage columns to text members. Conversion is left to StageDataManager, which can then
 * report an unknown clear condition with its line and column.
 */
#include "data/content/StageDataCSV.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 6> kFields{{
    CsvColumn<&StageDataCSV::ID>("ID"),
    CsvColumn<&StageDataCSV::STAGE>("STAGE"),
    CsvColumn<&StageDataCSV::CLEAR_CONDITION_TYPE>("CLEAR_CONDITION_TYPE"),
    CsvColumn<&StageDataCSV::CON_1>("CON_1"),
    CsvColumn<&StageDataCSV::CON_2>("CON_2"),
    CsvColumn<&StageDataCSV::CON_3>("CON_3"),
}};
} // namespace

std::span<const CsvField> StageDataCSV::Fields() const { return kFields; }

} // namespace zib
