#pragma once

#include <cstdint>

#include "library/GameNamespace.hpp"

namespace zib {

// How long a timed run item lasts at one upgrade level, in seconds.
class InstantItemDurationData {
public:
    int32_t ID = 0;
    int64_t Upgrade = 0;
    float Duration = 0.0f;
};

} // namespace zib
