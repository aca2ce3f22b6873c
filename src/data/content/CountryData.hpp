#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the country table.
class CountryData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t ID = 0;
    std::string Name; // display name
    std::string Code; // country code
};

} // namespace zib
