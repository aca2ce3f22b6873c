#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of a mystery-box table: a reward item, its count range and one
// weight per box type ("Weight_" followed by the type's name).
class MysteryBoxItemData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    // The weight of the box type of this name; 0 for a name with no column.
    int32_t WeightOf(std::string_view typeName) const;

    std::string ItemID; // an item-id cell
    int32_t CountMax = 0; // never drawn itself: counts run CountMin .. CountMax - 1
    int32_t CountMin = 0;
    int32_t Weight_COMMON = 0;
    int32_t Weight_AD = 0;
};

} // namespace zib
