/*
 * Holds table text for the store tests as comma-separated lines with the column names first. The
 * item rows are fixed, the product header waits for a test to append its own rows, and PhraseTable
 * builds a whole table from id and English pairs. Nothing here quotes a cell, so ids and texts
 * passed in must hold no comma or line break.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/content/DisplayStringTypes.hpp"
#include "engine/core/StrCat.hpp"

namespace storetest {

// The items the store tests sell and pay with.
inline constexpr std::string_view kItemTable =
    "ID,StartingPointConsumeLimit,StartingPointDisplayOrder,Category,ConsumePlace\n"
    "PEANUT,,,GAME_CASH,\n"
    "COIN,,,GAME_CASH,\n"
    "S_MULTIPLY_SCORE,,,STAT,\n"
    "T_USE_RIDE,,,TICKET,\n"
    "T_RANDOM_BOX,,,TICKET,\n"
    "T_MEGA_HEAD_START,1,1,TICKET,GAME_START_UP\n"
    "T_2X_OBTAIN_START,1,2,TICKET,GAME_START_UP\n"
    "T_RIDE_TIME_BOOSTER,,,TICKET,\n"
    "T_RIDE_COOLTIME_REDUCER,,,TICKET,\n"
    "II_BOOSTER,,,INSTANT_ITEM,\n"
    "II_SHOES,,,INSTANT_ITEM,\n"
    "II_VACUUM_CLEANER,,,INSTANT_ITEM,\n"
    "II_CATBOX,,,INSTANT_ITEM,\n"
    "II_2X_OBTAIN,,,INSTANT_ITEM,\n"
    "U_BOOSTER,,,UPGRADE,\n"
    "U_SHOES,,,UPGRADE,\n"
    "U_VACUUM_CLEANER,,,UPGRADE,\n"
    "U_CATBOX,,,UPGRADE,\n"
    "U_2X_OBTAIN,,,UPGRADE,\n"
    "WEEKLY_EVENT_ITEM,,,WEEKLY_EVENT,\n"
    "COIN_2X_OBTAIN,,,STAT,\n"
    "T_SUPER_RANDOM_BOX,,,TICKET,\n";

// Ends with its line break, so a product row can be appended directly; a row needs nine commas to
// fill the ten columns.
inline constexpr std::string_view kProductHeader =
    "ID,PrerequisiteItemID,PrerequisiteItemCount,ItemID,Count,BonusCount,Price,PaymentType,IconID,ExpireTime\n";

// A phrase table over the sixteen language columns: each row's English text
// as given, every other language the language's name, a colon and the text.
inline std::string PhraseTable(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "ID";
    for (const auto& language : zib::kSupportedLanguageNames)
        text += engine::StrCat(",", language.name);
    text += "\n";
    for (const auto& [id, english] : rows) {
        text += id;
        // Walks the same list as the header loop, which keeps the cells under their columns. For
        // the text Hi, the English cell is Hi and another language's cell is its name followed by
        // :Hi.
        for (const auto& language : zib::kSupportedLanguageNames)
            text += language.name == "English" ? engine::StrCat(",", english)
                                               : engine::StrCat(",", language.name, ":", english);
        text += "\n";
    }
    return text;
}

} // namespace storetest
