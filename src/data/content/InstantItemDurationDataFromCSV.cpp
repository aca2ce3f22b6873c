/*
 * Binds the three columns of a duration row to its members. The id stays text here;
 * InstantItemDurationDataManager converts it while loading.
 */
#include "data/content/InstantItemDurationDataFromCSV.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 3> kFields{{
    CsvColumn<&InstantItemDurationDataFromCSV::ID>("ID"),
    CsvColumn<&InstantItemDurationDataFromCSV::Upgrade>("Upgrade"),
    CsvColumn<&InstantItemDurationDataFromCSV::Duration>("Duration"),
}};
} // namespace

std::span<const CsvField> InstantItemDurationDataFromCSV::Fields() const { return kFields; }

} // namespace zib
