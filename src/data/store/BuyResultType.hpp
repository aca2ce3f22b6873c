#pragma once

#include <cstdint>

#include "library/GameNamespace.hpp"

namespace zib {

// The outcome of every payment with coins or keys (purchases, mission skips).
enum class BUY_RESULT_TYPE : int32_t {
    SUCCESS = 0,
    FAIL_INVALID_ARGUMENT = 1,
    FAIL_NOT_ENOUGH_COIN = 2,
    FAIL_NOT_ENOUGH_KEY = 3,
    FAIL_NEED_BASE_COSTUME = 6,
};

} // namespace zib
