#pragma once

#include <cstdint>
#include <string>

#include "library/GameNamespace.hpp"

namespace zib {

// One costume of a character; the character id is the key of its group.
class CostumeData {
public:
    int32_t CostumeID = 0;
    std::string PrefabUIModelFile;   // the model on menu screens
    std::string PrefabGameModelFile; // the model in the run
    int32_t PaymentType = 0;         // item id of the currency that pays
    int32_t Price = 0;
    bool NeedBaseCostume = false;    // buyable only once costume 0 is owned
};

} // namespace zib
