/*
 * Gives the data tables of three groups their fixed integer ids, with a compile-time name list for
 * the first group. An id is unique only within its group, as 0 occurs in all three, so LoadData
 * looks a table up by group and id together. The same number goes into the resource path and the
 * download address, so changing a value points the game at a different table.
 */
#pragma once

#include <array>
#include <cstdint>

#include "library/GameNamespace.hpp"
#include "library/util/EnumNames.hpp"

namespace zib {

// The table ids, one enumeration per table group. An id's decimal value is
// also its table's file name: GameData/1683585220 is ETC_CONFIG.
struct DataGID {
    // A new id also needs a line in kGameDataGIDNames, whose size of 18 is written out, and an
    // entry in the catalogue of LoadData.cpp to be loaded.
    enum class GameDataGID : int32_t {
        CHARACTER = 0,
        COSTUME = 1786411910,
        VEHICLE = 1107150586,
        ITEM = 2002607933,
        INSTANT_ITEM_DURATION = 1425593076,
        DAILY_MISSION = 502841161,
        DAILY_MISSION_REWARD = 1873096908,
        MISSIONSET = 1891393097,
        MISSION = 282804844,
        ACHIEVEMENT = 1930809870,
        WEEKLY_EVENT = 1662693836,
        PRODUCT = 2058892670,
        MYSTERY_BOX = 1070308443,
        SUPER_MYSTERY_BOX = 962682540,
        ETC_CONFIG = 1683585220,
        EARN_COIN = 596576910,
        TOY = 1525214013,
        STAGE = 1233896796,
        MAX = 2147483647,
    };

    // EARLY_UI and TIP have no catalogue entry, so the table pass does not load them. MISSION,
    // ACHIEVEMENT, PRODUCT and ITEM also exist in GameDataGID with other values.
    enum class StringDataGID : int32_t {
        CHARACTER_NAME = 0,
        COSTUME_NAME = 590907350,
        TOY_NAME = 1965333164,
        VEHICLE_NAME = 1986664788,
        EARLY_UI = 1908812550,
        UI = 1787357625,
        TIP = 1210375186,
        MISSION = 1876436624,
        ACHIEVEMENT = 821677808,
        PRODUCT = 1841404433,
        ITEM = 2030112969,
        COUNTRY = 110851459,
        MAX = 2147483647,
    };

    enum class InGameDataGID : int32_t {
        PLATFORM_DATA = 0,
        PLATFORM_CHALLENGE_DATA = 930737728,
        PATTERNITEM_DATA = 637830684,
        CONFING = 1072829231,
        MAX = 2147483647,
    };

    // Names of the game-data ids in declaration order, MAX left out.
    static constexpr std::array<EnumName<GameDataGID>, 18> kGameDataGIDNames{{
        {"CHARACTER", GameDataGID::CHARACTER},
        {"COSTUME", GameDataGID::COSTUME},
        {"VEHICLE", GameDataGID::VEHICLE},
        {"ITEM", GameDataGID::ITEM},
        {"INSTANT_ITEM_DURATION", GameDataGID::INSTANT_ITEM_DURATION},
        {"DAILY_MISSION", GameDataGID::DAILY_MISSION},
        {"DAILY_MISSION_REWARD", GameDataGID::DAILY_MISSION_REWARD},
        {"MISSIONSET", GameDataGID::MISSIONSET},
        {"MISSION", GameDataGID::MISSION},
        {"ACHIEVEMENT", GameDataGID::ACHIEVEMENT},
        {"WEEKLY_EVENT", GameDataGID::WEEKLY_EVENT},
        {"PRODUCT", GameDataGID::PRODUCT},
        {"MYSTERY_BOX", GameDataGID::MYSTERY_BOX},
        {"SUPER_MYSTERY_BOX", GameDataGID::SUPER_MYSTERY_BOX},
        {"ETC_CONFIG", GameDataGID::ETC_CONFIG},
        {"EARN_COIN", GameDataGID::EARN_COIN},
        {"TOY", GameDataGID::TOY},
        {"STAGE", GameDataGID::STAGE},
    }};
};

} // namespace zib
