#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the item table; every cell is text and becomes an ItemData.
class ItemDataCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    // An item-id cell: an ITEM_PREDEFINED_ID name (exact case) or a decimal
    // number ("COIN" and "2" give 2, "99" gives 99). An empty cell or "0" is
    // 0; anything else (a misspelt name, "NULL") is logged as
    // "Parsing Error : <cell>" and gives 0, and loading goes on.
    static int32_t ConvertItemId(std::string_view idItem);
    // The same rules without the fallback: none for a cell that would log.
    // The data check uses it to find such cells in the shipped tables.
    static std::optional<int32_t> TryConvertItemId(std::string_view idItem);

    std::string ID;
    std::string StartingPointConsumeLimit;
    std::string StartingPointDisplayOrder;
    std::string Category;
    std::string ConsumePlace;
};

} // namespace zib
