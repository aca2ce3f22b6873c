#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A row of the vehicle table. The column "UIPostionY" is spelled so in the table.
class VehicleDataFromCSV : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    int32_t VehicleID = 0;
    int32_t Index = 0; // loaded, not used
    std::string PrefabUIModelFile;
    std::string PrefabGameModelFile;
    std::string PaymentType; // an ITEM_PREDEFINED_ID name or number
    int32_t Price = 0;
    std::string Skills; // a VehicleSkillType name or number; empty is Null
    float UIPostionY = 0.0f;
    float UIScale = 0.0f;
};

} // namespace zib
