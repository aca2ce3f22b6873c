/*
 * Gathers gameplay numbers as compile-time constants, so a changed value reaches its users only
 * through a rebuild.
 */
#pragma once

#include <cstdint>

#include "library/GameNamespace.hpp"

namespace zib {

// Tuning fixed in the build; each user says what it means for it.
class GameConstant {
public:
    static constexpr int32_t SCORE_AMPLIFICATION_FACTOR = 100;
    static constexpr int32_t SCORE_PER_COIN = 2;
    static constexpr int32_t COIN_COUNT_PER_SPECIAL_COIN = 10;
    // The check of the daily table asks for a reward for each of five streak days, so this limit
    // and the table's rows have to change together.
    static constexpr int32_t MAX_DAILY_MISSION_DAY_COUNT = 5;
    static constexpr int32_t SCORE_MULTIPLIER_ITEM_VALUE = 2;
    static constexpr int32_t SCORE_BOOSTER_VALUE = 2;
    static constexpr int32_t MAX_UPGRADE_COUNT = 6;
    static constexpr float RIDE_DURATION = 30.0f;
    static constexpr float RIDE_TIME_BOOSTER_FIRST_DELTA = 5.0f;
    static constexpr float RIDE_TIME_BOOSTER_ADDITIONAL_DELTA = 1.0f;
    static constexpr float RIDE_INHIBIT_TIME = 5.0f;
    static constexpr float RIDE_INHIBIT_TIME_WITH_REDUCER = 1.5f;
    static constexpr int32_t DEFAULT_WEEKLY_EVENT_TARGET_ITEM_COUNT = 10;
};

} // namespace zib
