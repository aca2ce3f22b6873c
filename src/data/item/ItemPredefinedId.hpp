#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "library/GameNamespace.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

// The fixed item ids every system shares. Table cells name an item by one of
// these names (exact case) or by any decimal number. NULL is a macro in C++,
// so the value 0 is spelled NULL_; its text name stays "NULL".
enum class ITEM_PREDEFINED_ID : int32_t {
    NULL_ = 0,
    PEANUT = 1, // keys, the premium currency
    COIN = 2,
    ADS = 3,
    SCORE = 4,
    S_MULTIPLY_SCORE = 5,
    T_USE_RIDE = 6,
    T_RANDOM_BOX = 7,
    T_MEGA_HEAD_START = 8,
    T_2X_OBTAIN_START = 9,
    T_RIDE_TIME_BOOSTER = 10,
    T_RIDE_COOLTIME_REDUCER = 11,
    T_SKIP_MISSION_1 = 12,
    T_SKIP_MISSION_2 = 13,
    T_SKIP_MISSION_3 = 14,
    II_BOOSTER = 15,
    II_SHOES = 16,
    II_VACUUM_CLEANER = 17,
    II_CATBOX = 18,
    II_2X_OBTAIN = 19,
    U_BOOSTER = 20,
    U_SHOES = 21,
    U_VACUUM_CLEANER = 22,
    U_CATBOX = 23,
    U_2X_OBTAIN = 24,
    T_LOGIN_FACEBOOK = 25,
    CASH = 26,
    WEEKLY_EVENT_ITEM = 27,
    COIN_2X_OBTAIN = 28,
    T_SUPER_RANDOM_BOX = 29,
};

inline constexpr std::array<EnumName<ITEM_PREDEFINED_ID>, 30> kItemPredefinedIdNames{{
    {"NULL", ITEM_PREDEFINED_ID::NULL_},
    {"PEANUT", ITEM_PREDEFINED_ID::PEANUT},
    {"COIN", ITEM_PREDEFINED_ID::COIN},
    {"ADS", ITEM_PREDEFINED_ID::ADS},
    {"SCORE", ITEM_PREDEFINED_ID::SCORE},
    {"S_MULTIPLY_SCORE", ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE},
    {"T_USE_RIDE", ITEM_PREDEFINED_ID::T_USE_RIDE},
    {"T_RANDOM_BOX", ITEM_PREDEFINED_ID::T_RANDOM_BOX},
    {"T_MEGA_HEAD_START", ITEM_PREDEFINED_ID::T_MEGA_HEAD_START},
    {"T_2X_OBTAIN_START", ITEM_PREDEFINED_ID::T_2X_OBTAIN_START},
    {"T_RIDE_TIME_BOOSTER", ITEM_PREDEFINED_ID::T_RIDE_TIME_BOOSTER},
    {"T_RIDE_COOLTIME_REDUCER", ITEM_PREDEFINED_ID::T_RIDE_COOLTIME_REDUCER},
    {"T_SKIP_MISSION_1", ITEM_PREDEFINED_ID::T_SKIP_MISSION_1},
    {"T_SKIP_MISSION_2", ITEM_PREDEFINED_ID::T_SKIP_MISSION_2},
    {"T_SKIP_MISSION_3", ITEM_PREDEFINED_ID::T_SKIP_MISSION_3},
    {"II_BOOSTER", ITEM_PREDEFINED_ID::II_BOOSTER},
    {"II_SHOES", ITEM_PREDEFINED_ID::II_SHOES},
    {"II_VACUUM_CLEANER", ITEM_PREDEFINED_ID::II_VACUUM_CLEANER},
    {"II_CATBOX", ITEM_PREDEFINED_ID::II_CATBOX},
    {"II_2X_OBTAIN", ITEM_PREDEFINED_ID::II_2X_OBTAIN},
    {"U_BOOSTER", ITEM_PREDEFINED_ID::U_BOOSTER},
    {"U_SHOES", ITEM_PREDEFINED_ID::U_SHOES},
    {"U_VACUUM_CLEANER", ITEM_PREDEFINED_ID::U_VACUUM_CLEANER},
    {"U_CATBOX", ITEM_PREDEFINED_ID::U_CATBOX},
    {"U_2X_OBTAIN", ITEM_PREDEFINED_ID::U_2X_OBTAIN},
    {"T_LOGIN_FACEBOOK", ITEM_PREDEFINED_ID::T_LOGIN_FACEBOOK},
    {"CASH", ITEM_PREDEFINED_ID::CASH},
    {"WEEKLY_EVENT_ITEM", ITEM_PREDEFINED_ID::WEEKLY_EVENT_ITEM},
    {"COIN_2X_OBTAIN", ITEM_PREDEFINED_ID::COIN_2X_OBTAIN},
    {"T_SUPER_RANDOM_BOX", ITEM_PREDEFINED_ID::T_SUPER_RANDOM_BOX},
}};

// The timed run items are 15..19 and their upgrade levels 20..24, in the same order.
inline constexpr int32_t kFirstInstantItemId = 15;
inline constexpr int32_t kFirstUpgradeItemId = 20;
inline constexpr int32_t kInstantItemCount = 5;

// The enumeration's name of an id, or the empty text for an id it does not define.
inline std::string_view ItemPredefinedIdName(int32_t id)
{
    return EnumNames::NameOf(static_cast<ITEM_PREDEFINED_ID>(id), kItemPredefinedIdNames);
}

} // namespace zib
