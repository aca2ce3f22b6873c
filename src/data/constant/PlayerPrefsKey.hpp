/*
 * Names the entries of the game's saved data, so that code reading a value and code writing it use
 * the same text. The strings are what saves already contain: a constant may be renamed freely, but
 * a changed string makes the value stored under the old one unreachable. Two constants must never
 * share a string, or one value would overwrite the other. The views refer to string literals, so
 * they stay valid for the whole run and end in a null character.
 */
#pragma once

#include <string_view>

#include "library/GameNamespace.hpp"

namespace zib {

// Every key the game stores. The typed values write their keys as text and
// mirror them into the cloud table; the last six are written directly with
// the store's own types and never mirrored. "LoginType" has no constant: it is
// written as a literal by its owners.
class PlayerPrefsKey {
public:
    static constexpr std::string_view FIRST_RUN = "FirstRun";
    static constexpr std::string_view USER_ID = "UserID";
    static constexpr std::string_view TUTORIAL = "Tutorial";
    static constexpr std::string_view CHARACTER_ID = "CharacterID";
    static constexpr std::string_view COSTUME_ID = "CostumeID";
    static constexpr std::string_view VEHICLE_ID = "VehicleID";
    static constexpr std::string_view EQUIP_BONE_CHARACTER_ID = "EquipBoneCharacterID";
    static constexpr std::string_view EQUIP_BONE_COSTUME_ID = "EquipBoneCostumeID";
    static constexpr std::string_view MY_TOP_SCORE = "MyTopScore";
    static constexpr std::string_view MY_TOP_STAGE = "MyTopStage";
    // The stored text of this group begins with "Firbase_", unlike the constants. That spelling is
    // the key itself and has to stay as it is.
    static constexpr std::string_view FIREBASE_CONTINUE = "Firbase_Continue";
    static constexpr std::string_view FIREBASE_CHALLENGE = "Firbase_Challenge";
    static constexpr std::string_view FIREBASE_WINGITEM = "Firbase_BuyWingItem";
    static constexpr std::string_view FIREBASE_MEGASTARTITEM = "Firbase_BuyMegaStartItem";
    static constexpr std::string_view FIREBASE_BUYUPGRADE = "Firbase_BuyUpgrade";
    static constexpr std::string_view FIREBASE_REWARDAD = "Firbase_RewardAD";
    static constexpr std::string_view FIREBASE_BUYCAT_FIRST = "Firbase_BuyCatFirst";
    // The stored text has "Stage" in it, which neither the constant nor the keys beside it have,
    // so it cannot be derived from the pattern of the group.
    static constexpr std::string_view FIREBASE_BUYCATSKIN_FIRST = "Firbase_StageBuyCatSkinFirst";
    static constexpr std::string_view FIREBASE_BUYWINGSKIN_FIRST = "Firbase_BuyWingSkinFirst";
    static constexpr std::string_view FIREBASE_BUYHAMSTER_FIRST = "Firbase_BuyHamsterFirst";
    static constexpr std::string_view COIN = "Coin";
    static constexpr std::string_view KEY = "Key";
    static constexpr std::string_view RIDE = "Ride";
    static constexpr std::string_view MEGAHEAD_START = "MegaHeadStart";
    // Three keys with similar names hold separate values: this one, "UpgradeObtain2X" and
    // "Coin2XObtain". Check the string, not just the constant, when using one.
    static constexpr std::string_view OBTAIN2X_START = "Obtain2XStart";
    static constexpr std::string_view RIDE_TIME_BOOSTER = "RideTimeBooster";
    static constexpr std::string_view RIDE_COOLTIME_REDUCER = "RideCooltimeReducer";
    static constexpr std::string_view UPGRADE_BOOSTER = "UpgradeBooster";
    static constexpr std::string_view UPGRADE_SHOES = "UpgradeShoes";
    static constexpr std::string_view UPGRADE_VACUUM_CLEANER = "UpgradeVacuumCleaner";
    static constexpr std::string_view UPGRADE_CATBOX = "UpgradeCatbox";
    static constexpr std::string_view UPGRADE_OBTAIN_2X = "UpgradeObtain2X";
    static constexpr std::string_view COIN_2X_OBTAIN = "Coin2XObtain";
    // Starts at 1 by its default in PlayerPrefsValue, where most amounts start at 0.
    static constexpr std::string_view SCORE_MULTIPLIER = "ScoreMultiplier";
    static constexpr std::string_view ITEM_LIST = "ItemList";
    static constexpr std::string_view EVENT_PRODUCT = "EventProduct";
    static constexpr std::string_view CHARACTER_LIST = "CharacterList";
    static constexpr std::string_view TOY_LIST = "ToyList";
    static constexpr std::string_view VEHICLE_LIST = "VehicleList";
    static constexpr std::string_view STAR_LIST = "StarList";
    static constexpr std::string_view ACHIEVEMENT_PROGRESS = "AchievementProgress";
    static constexpr std::string_view MISSION_PROGRESS = "MissionProgress";
    static constexpr std::string_view CURRENT_DAILY_MISSION_EXPIRE_DATETIME = "CurrentDailyMissionExpireDateTime";
    // Its default is 1, not 0, so a missing entry must not be read as zero days.
    static constexpr std::string_view DAILY_MISSION_DAY_COUNT = "DailyMissionDayCount";
    static constexpr std::string_view CURRENT_DAILY_MISSION_SUCCESS = "CurrentDailyMissionSuccess";
    static constexpr std::string_view DAILY_MISSION_ID = "DailyMissionID";
    static constexpr std::string_view OBTAIN_LETTER_COUNT = "ObtainLetterCount";
    static constexpr std::string_view WEEKLY_EVENT_START_TIME = "WeeklyEventStartTime";
    // Its default is -1, which sets a missing entry apart from a stored week 0.
    static constexpr std::string_view WEEKLY_EVENT_CURRENT_WEEK_NUMBER = "WeeklyEventCurrentWeekNumber";
    static constexpr std::string_view WEEKLY_EVENT_OBTAIN_ITEM_COUNT = "WeeklyEventObtainItemCount";
    static constexpr std::string_view WEEKLY_EVENT_RAISE_COUNT = "WeeklyEventRaiseCount";
    static constexpr std::string_view EARNCOIN_ALREADY_GET_ID_LIST = "EarnCoinAlreadyGetIDList";
    // The unopened mystery boxes' types, oldest first ("0,0,1").
    static constexpr std::string_view MYSTERY_BOX_QUEUE = "MysteryBoxQueue";
    static constexpr std::string_view BGM_SOUND_ON = "BGMSoundOn";
    static constexpr std::string_view EFFECT_SOUND_ON = "EffectSoundOn";
    // Stored apart from "EventProduct"; writing one of the two leaves the other as it was.
    static constexpr std::string_view EVENT_PRODUCT_REGISTER_DATETIME = "EventProductRegisterDatetime";
    // The group that is written directly starts here, so a key that should reach the cloud table
    // belongs above this line. The constant and its text differ by a letter; the text is what
    // counts for saved data.
    static constexpr std::string_view GDPG_AGREED = "GDPRAgreed";
    // The text is spelled out in full, so searching the saved data for the constant's name finds
    // nothing.
    static constexpr std::string_view TOUAgreed = "TermsOfUseAgreed";
    static constexpr std::string_view REVIEW_PLAY_COUNT = "Review_GamePlayCount";
    static constexpr std::string_view REVIEW_OPEN = "Review_Open";
    static constexpr std::string_view INTERSTITIAL_FIRSTOPEN = "Interstitial_FirstOpen";
    static constexpr std::string_view SELECT_LANGUAGE = "SelectLanguage";
};

} // namespace zib
