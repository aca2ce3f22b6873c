/*
 * Pairs each content enumeration with an array of the texts that stand for its values in table
 * cells. The two must change together: a new value needs its own number, a row in the array and a
 * larger array size. Cells may also hold the numbers, so renumbering a value changes the meaning
 * of existing tables.
 */
#pragma once

#include <array>
#include <cstdint>

#include "library/GameNamespace.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

// Enumerations of the content tables' cells. A cell holds a name (exact case)
// or the decimal number of a value; anything else makes the table malformed.
// NULL is a macro in C++, so that value is spelled NULL_ (text name "NULL").

enum class ITEM_CATEGORY_TYPE : int32_t {
    // Zero is also what a value-initialised field of this type holds.
    NULL_ = 0,
    GAME_CASH = 1,
    STAT = 2,
    TICKET = 3,
    INSTANT_ITEM = 4,
    UPGRADE = 5,
    REAL_MONEY = 6,
    WEEKLY_EVENT = 7,
    DOGTOY = 8,
};

// The size is written out: too many rows fail to compile, but a size larger than the list leaves
// value-initialised entries at the end.
inline constexpr std::array<EnumName<ITEM_CATEGORY_TYPE>, 9> kItemCategoryTypeNames{{
    {"NULL", ITEM_CATEGORY_TYPE::NULL_},
    {"GAME_CASH", ITEM_CATEGORY_TYPE::GAME_CASH},
    {"STAT", ITEM_CATEGORY_TYPE::STAT},
    {"TICKET", ITEM_CATEGORY_TYPE::TICKET},
    {"INSTANT_ITEM", ITEM_CATEGORY_TYPE::INSTANT_ITEM},
    {"UPGRADE", ITEM_CATEGORY_TYPE::UPGRADE},
    {"REAL_MONEY", ITEM_CATEGORY_TYPE::REAL_MONEY},
    {"WEEKLY_EVENT", ITEM_CATEGORY_TYPE::WEEKLY_EVENT},
    {"DOGTOY", ITEM_CATEGORY_TYPE::DOGTOY},
}};

enum class ITEM_CONSUME_PLACE_TYPE : int32_t { NULL_ = 0, IN_GAME = 1, GAME_START_UP = 2, LOBBY = 3 };

inline constexpr std::array<EnumName<ITEM_CONSUME_PLACE_TYPE>, 4> kItemConsumePlaceTypeNames{{
    {"NULL", ITEM_CONSUME_PLACE_TYPE::NULL_},
    {"IN_GAME", ITEM_CONSUME_PLACE_TYPE::IN_GAME},
    {"GAME_START_UP", ITEM_CONSUME_PLACE_TYPE::GAME_START_UP},
    {"LOBBY", ITEM_CONSUME_PLACE_TYPE::LOBBY},
}};

enum class CLEAR_CONDITION_TYPE : int32_t { NONE = 0, DISTANCE = 1, STARS = 2 };

// A cell "STARS" and a cell "2" both mean STARS, while "Stars" is malformed.
inline constexpr std::array<EnumName<CLEAR_CONDITION_TYPE>, 3> kClearConditionTypeNames{{
    {"NONE", CLEAR_CONDITION_TYPE::NONE},
    {"DISTANCE", CLEAR_CONDITION_TYPE::DISTANCE},
    {"STARS", CLEAR_CONDITION_TYPE::STARS},
}};

enum class VehicleSkillType : int32_t {
    Null = 0,
    StarTrail = 1,
    DoubleJump = 2,
    SuperJump = 3,
    Glide = 4,
    Teleport = 5,
    Speedup = 6,
    Scoreup = 7,
};

// Mixed case, unlike the other arrays here: the zero value is written "Null", not "NULL".
inline constexpr std::array<EnumName<VehicleSkillType>, 8> kVehicleSkillTypeNames{{
    {"Null", VehicleSkillType::Null},
    {"StarTrail", VehicleSkillType::StarTrail},
    {"DoubleJump", VehicleSkillType::DoubleJump},
    {"SuperJump", VehicleSkillType::SuperJump},
    {"Glide", VehicleSkillType::Glide},
    {"Teleport", VehicleSkillType::Teleport},
    {"Speedup", VehicleSkillType::Speedup},
    {"Scoreup", VehicleSkillType::Scoreup},
}};

} // namespace zib
