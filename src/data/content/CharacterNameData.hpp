#pragma once

#include <cstdint>
#include <string>

#include "library/GameNamespace.hpp"

namespace zib {

// A character's name in the language current when the table loaded.
class CharacterNameData {
public:
    int32_t CharacterID = 0;
    std::string Name;
};

} // namespace zib
