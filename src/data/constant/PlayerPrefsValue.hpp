/*
 * Supplies starting values for entries that PlayerPrefsKey names, as 32-bit numbers, 64-bit
 * numbers or text. Changing one affects players without a stored value, while an entry already
 * saved keeps its own.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// Defaults of the stored values.
class PlayerPrefsValue {
public:
    // Flags are kept as the numbers 1 and 0, not as bool.
    static constexpr int32_t TRUE = 1;
    static constexpr int32_t FALSE = 0;
    static constexpr int32_t DEFAULT_CHARACTER_ID = 0;
    static constexpr int32_t DEFAULT_COSTUME_ID = 0;
    static constexpr int32_t DEFAULT_TOY_CHARACTER_ID = 0;
    static constexpr int32_t DEFAULT_TOY_COSTUME_ID = 0;
    static constexpr int32_t DEFAULT_VEHICLE_ID = 0;
    static constexpr std::string_view DEFAULT_NOTPREDEFINEDITEMLIST = "";
    static constexpr std::string_view DEFAULT_LANGUAGE = "English";
    // A factor has to start at 1, since 0 would turn whatever it multiplies into 0.
    static constexpr int64_t DEFAULT_SCORE_MULTIPLIER = 1;
    static constexpr int64_t DEFAULT_MY_TOP_SCORE = 0;
    static constexpr int64_t DEFAULT_MY_TOP_STAGE = 0;
    static constexpr int64_t DEFAULT_COIN = 0;
    static constexpr int64_t DEFAULT_KEY = 0;
    static constexpr int64_t DEFAULT_RIDE = 0;
    static constexpr int64_t DEFAULT_MEGAHEAD_START = 0;
    static constexpr int64_t DEFAULT_OBTAIN_2X_START = 0;
    static constexpr int64_t DEFAULT_RIDE_TIME_BOOSTER = 0;
    static constexpr int64_t DEFAULT_RIDE_COOLTIME_REDUCER = 0;
    static constexpr int64_t DEFAULT_UPGRADE_BOOSTER = 0;
    static constexpr int64_t DEFAULT_UPGRADE_SHOES = 0;
    static constexpr int64_t DEFAULT_UPGRADE_VACUUM_CLEANER = 0;
    static constexpr int64_t DEFAULT_UPGRADE_CATBOX = 0;
    static constexpr int64_t DEFAULT_UPGRADE_OBTAIN_2X = 0;
    static constexpr int64_t DEFAULT_COIN_2X_OBTAIN = 0;
    // Days count from 1; with the limit of 5 in GameConstant the range is 1..5.
    static constexpr int32_t DEFAULT_DAILY_MISSION_DAY_COUNT = 1;
    // Lies below any week counted from 0, so it cannot equal one.
    static constexpr int32_t DEFAULT_WEEKLY_EVENT_CURRENT_WEEK_NUMBER = -1;
    static constexpr int32_t DEFAULT_WEEKLY_EVENT_OBTAIN_ITEM_COUNT = 0;
    static constexpr int32_t DEFAULT_WEEKLY_EVENT_RAISE_COUNT = 0;
};

} // namespace zib
