#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the product table. ItemID, Count and BonusCount hold one value, or
// ';'-separated lists for a set product.
class ProductDataCSVRow : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t ID = 0;
    std::string PrerequisiteItemID; // an item-id cell, empty for none
    int32_t PrerequisiteItemCount = 0;
    std::string ItemID;
    std::string Count;
    std::string BonusCount;
    int32_t Price = 0;
    std::string PaymentType; // an item-id cell: COIN or PEANUT
    std::string IconID;
    int32_t ExpireTime = 0; // minutes an event package stays on sale
};

} // namespace zib
