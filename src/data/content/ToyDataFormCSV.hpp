#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the companion-toy table.
class ToyDataFormCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t CharacterID = 0;
    int32_t CostumeID = 0;
    std::string PrefabGameModelFile;
    std::string PaymentType; // an item-id cell
    int32_t Price = 0;
    int32_t NeedBaseCostume = 0;
};

} // namespace zib
