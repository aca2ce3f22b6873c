#pragma once

#include <cstdint>
#include <string>

#include "data/content/ContentTypes.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// A vehicle's option row: its models, price and special power.
class VehicleOptionData {
public:
    int32_t VehicleID = 0;
    std::string PrefabUIModelFile;
    std::string PrefabGameModelFile;
    ITEM_PREDEFINED_ID PaymentType = ITEM_PREDEFINED_ID::NULL_;
    int32_t Price = 0;
    VehicleSkillType SkillType = VehicleSkillType::Null;
    // Where and how large the model sits on the selection screens.
    float UIPositionY = 0.0f;
    float UIScale = 0.0f;
};

} // namespace zib
