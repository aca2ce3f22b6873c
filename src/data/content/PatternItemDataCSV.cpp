/*
 * Binds the four pattern-item columns to the row members they fill; Fields() returns a view of
 * this static table, so nothing is copied.
 */
#include "data/content/PatternItemDataCSV.hpp"

#include <array>

namespace zib {

namespace {
constexpr std::array<CsvField, 4> kFields{{
    CsvColumn<&PatternItemDataCSV::PatternName>("PatternName"),
    CsvColumn<&PatternItemDataCSV::Type>("Type"),
    CsvColumn<&PatternItemDataCSV::PrefabName>("PrefabName"),
    CsvColumn<&PatternItemDataCSV::posY>("posY"),
}};
} // namespace

std::span<const CsvField> PatternItemDataCSV::Fields() const { return kFields; }

} // namespace zib
