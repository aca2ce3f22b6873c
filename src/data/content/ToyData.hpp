#pragma once

#include <cstdint>
#include <string>

#include "library/GameNamespace.hpp"

namespace zib {

// A companion toy, known like a costume by a toy character id and a toy costume id.
class ToyData {
public:
    int32_t CharacterID = 0;
    int32_t CostumeID = 0;
    std::string PrefabName; // the model in the run
    int32_t PaymentType = 0;
    int32_t Price = 0;
    bool NeedBaseCostume = false; // kept with the row; nothing reads it yet
};

} // namespace zib
