/*
 * Maps the "id" and "cnt" columns of the stored item list onto the row's members for CSV2Class.
 */
#include "data/item/InventoryItemCSVData.hpp"

#include <array>

namespace zib {

namespace {

constexpr std::array<CsvField, 2> kFields{{
    CsvColumn<&InventoryItemCSVData::id>("id"),
    CsvColumn<&InventoryItemCSVData::cnt>("cnt"),
}};

} // namespace

std::span<const CsvField> InventoryItemCSVData::Fields() const { return kFields; }

} // namespace zib
