#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the timed-item duration table.
class InstantItemDurationDataFromCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    std::string ID; // an item-id cell
    int64_t Upgrade = 0;
    float Duration = 0.0f;
};

} // namespace zib
