#pragma once

#include <cstdint>
#include <span>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A line of the stored item list. The count is read as 64-bit, like the
// inventory counts it, so a large count survives the next start.
class InventoryItemCSVData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t id = 0;
    int64_t cnt = 0;
};

} // namespace zib
