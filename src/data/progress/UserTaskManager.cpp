/*
 * Translates game happenings into typed progress events and passes each to AchievementManager and
 * then to MissionManager. The On... methods choose the event type, the item or target id and the
 * count, and meet in OnProgressEvent; resets take the same two-manager path. Two flags steer the
 * flow: one lets pickups count only during a run, the other limits the top score event.
 * OnStartRunning has to come before a run's pickups, and OnEndRunning closes the run with its
 * totals. The static parsers at the end turn table cells into the target sets, reset masks and
 * progress types that tasks are built with.
 */
#include "data/progress/UserTaskManager.hpp"

#include "data/progress/AchievementManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/MissionManager.hpp"
#include "engine/core/Log.hpp"
#include "library/util/NumberText.hpp"
#include "library/util/StringUtil.hpp"

namespace zib {

namespace {

using E = USERTASK_EVENT_TYPE;
using R = USERTASK_RESET_EVENT_TYPE;

constexpr int32_t Id(ITEM_PREDEFINED_ID id) { return static_cast<int32_t>(id); }

// The reset flag a run pickup carries: coins wipe no-coin goals, the four
// power-ups wipe no-item goals.
R ResetFlagOfPickup(int32_t itemID)
{
    if (itemID == Id(ITEM_PREDEFINED_ID::COIN))
        return R::OBTAIN_COIN;
    if (itemID == Id(ITEM_PREDEFINED_ID::II_BOOSTER) || itemID == Id(ITEM_PREDEFINED_ID::II_SHOES) ||
        itemID == Id(ITEM_PREDEFINED_ID::II_VACUUM_CLEANER) || itemID == Id(ITEM_PREDEFINED_ID::II_2X_OBTAIN))
        return R::OBTAIN_ITEM;
    return R::NONE;
}

} // namespace

void UserTaskManager::DataClear() { DestroyInstance(); }

UserTaskManager::UserTaskManager()
{
    m_missionSetCompleteConnection =
        MissionManager::Instance().OnMissionSetComplete.Subscribe([this](MissionSet& set) { OnMissionSetComplete(set); });
}

void UserTaskManager::OnProgressEvent(USERTASK_EVENT_TYPE eventType, int32_t itemID, int64_t count,
                                      USERTASK_RESET_EVENT_TYPE resetEventType)
{
    const int32_t e = static_cast<int32_t>(eventType);
    const int32_t reset = static_cast<int32_t>(resetEventType);
    // Achievements come first. If their handling raises another event, that one passes through
    // both managers before the missions see the outer event, so missions can receive the two in
    // reverse order.
    AchievementManager::Instance().OnProgressEvent(e, itemID, count, reset);
    MissionManager::Instance().OnProgressEvent(e, itemID, count, reset);
}

void UserTaskManager::OnResetEvent(USERTASK_RESET_EVENT_TYPE resetEventType)
{
    const int32_t reset = static_cast<int32_t>(resetEventType);
    AchievementManager::Instance().OnResetEvnet(reset);
    MissionManager::Instance().OnResetEvent(reset);
}

// Unlike OnResetEvent, which selects by reset flag, this selects by the event type and item being
// counted.
void UserTaskManager::ResetProgressByEventType(USERTASK_EVENT_TYPE eventType, int32_t itemID)
{
    const int32_t e = static_cast<int32_t>(eventType);
    AchievementManager::Instance().ResetProgressByEventType(e, itemID);
    MissionManager::Instance().ResetProgressByEventType(e, itemID);
}

void UserTaskManager::OnStartRunning()
{
    m_isRunning = true;
    m_isBreakMyTopScore = false;
}

void UserTaskManager::OnEndRunning(int64_t acquiredCoinTotal)
{
    // Cleared before the closing events, so an item granted while they are delivered is not
    // counted as a run pickup.
    m_isRunning = false;
    // The run's coins go out as one total, since this event type is given EXACTLY_SAME_VALUE and
    // is not summed from single pickups.
    OnProgressEvent(E::OBTAIN_COIN_EXACTLY, 0, acquiredCoinTotal);
    OnProgressEvent(E::COMPLETE_RUN, 0, 1);
}

void UserTaskManager::OnEnterLobby() { m_isRunning = false; }

// Clearing the flag lets the next mission set receive a record broken later in the same run.
void UserTaskManager::OnMissionSetComplete(MissionSet&) { m_isBreakMyTopScore = false; }

void UserTaskManager::OnObtainItem(int32_t itemID, int64_t count)
{
    if (!m_isRunning)
        return;
    // One event both counts the item and carries its reset flag, so a coin can advance one goal
    // and wipe another in the same delivery.
    OnProgressEvent(E::OBTAIN_AT_RUNNING, itemID, count, ResetFlagOfPickup(itemID));
}

void UserTaskManager::OnObtainCoinByVaccumCleaner(int64_t count)
{
    OnProgressEvent(E::OBTAIN_COIN_BY_VACCUM_CLEANER, 0, count);
}

void UserTaskManager::OnBuyItem(int32_t itemID, int64_t count)
{
    // BUY goes out at any time, while the pickup event follows only during a run. Buying 2 of an
    // item in a run thus sends BUY with 2 and then OBTAIN_AT_RUNNING with 2.
    OnProgressEvent(E::BUY, itemID, count);
    OnObtainItem(itemID, count);
}

void UserTaskManager::OnConsumeItem(int32_t itemID, int64_t count) { OnProgressEvent(E::CONSUME, itemID, count); }

void UserTaskManager::OnObtainCharacter(int64_t count) { OnProgressEvent(E::OBTAIN_CHARACTER, 0, count); }

void UserTaskManager::OnObtainCostume(int64_t count) { OnProgressEvent(E::OBTAIN_COSTUME, 0, count); }

void UserTaskManager::OnOpenRandomBox() { OnProgressEvent(E::OPEN_RANDOMBOX, Id(ITEM_PREDEFINED_ID::T_RANDOM_BOX), 1); }

void UserTaskManager::OnObtainFriendCoin(int64_t count)
{
    OnProgressEvent(E::OBTAIN_FRIEND_COIN, Id(ITEM_PREDEFINED_ID::COIN), count);
}

// The lane travels in the item id parameter; ParseTargetItemIdList puts lane names into the same
// kind of number, so a target cell can name a lane.
void UserTaskManager::OnJump(int32_t lane) { OnProgressEvent(E::JUMP, lane, 1); }

void UserTaskManager::OnRoll(int32_t lane) { OnProgressEvent(E::ROLL, lane, 1); }

void UserTaskManager::OnJumpOver(int32_t target) { OnProgressEvent(E::JUMP_OVER, target, 1); }

void UserTaskManager::OnBump(int32_t lane, int32_t target)
{
    // A bump has a lane and an obstacle but an event has room for one id, so it is sent as two
    // event types.
    OnProgressEvent(E::BUMP, lane, 1);
    OnProgressEvent(E::BUMP_INTO, target, 1);
}

void UserTaskManager::OnBreakMyTopScore()
{
    if (m_isBreakMyTopScore)
        return;
    // Set before sending, because delivery may complete a mission set, whose handler clears the
    // flag. Setting it afterwards would undo that and silence the next set's event.
    m_isBreakMyTopScore = true;
    OnProgressEvent(E::BREAK_MY_TOP_SCORE, 0, 1);
}

void UserTaskManager::OnStageClear() { OnProgressEvent(E::CLEAR_STAGE, 0, 1); }

void UserTaskManager::OnCompleteDailyMission() { OnProgressEvent(E::COMPLETE_DAILY_MISSION, 0, 1); }

void UserTaskManager::OnCompleteSubMission() { OnProgressEvent(E::COMPLETE_SUB_MISSION, 0, 1); }

void UserTaskManager::OnAwardHunter() { OnProgressEvent(E::AWARD_HUNTER, 0, 1); }

void UserTaskManager::OnCompleteAchievemnt_WhileRunning() { OnProgressEvent(E::COMPLETE_ACHIEVEMENT_RUNNING, 0, 1); }

void UserTaskManager::OnUsingRunningItemDeltaTime(int32_t itemID, int32_t deltaTimeInMilliSec)
{
    // Each call adds a slice of time, for example 16 and then 17 milliseconds, until
    // OnEndUsingRunningItem resets the progress for that item.
    OnProgressEvent(E::USE_ITEM_CONSECUTIVE_MILLISECOND, itemID, deltaTimeInMilliSec);
}

void UserTaskManager::OnStartUsingRunningItem(int32_t) {}

void UserTaskManager::OnEndUsingRunningItem(int32_t itemID, bool isFullDuration)
{
    // The reset does not depend on how the use ended, so time from two separate uses is not joined
    // into one unbroken stretch.
    ResetProgressByEventType(E::USE_ITEM_CONSECUTIVE_MILLISECOND, itemID);
    if (isFullDuration)
        OnProgressEvent(E::COMPLETE_USING_ITEM_FULL_DURATION, itemID, 1);
}

std::optional<std::set<int32_t>> UserTaskManager::ParseTargetItemIdList(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::set<int32_t> targets;
    StringUtil::ForEachPiece(text, multipleIDsDelimiterCharList, [&](std::string_view entry) {
        // The first kind that reads the entry wins, so a name known to both items and lanes would
        // become the item. All kinds end up as plain numbers in one set.
        if (auto item = EnumNames::Parse(entry, kItemPredefinedIdNames, true))
            targets.insert(static_cast<int32_t>(*item));
        else if (auto target = EnumNames::Parse(entry, kUserTaskActionTargetTypeNames))
            targets.insert(static_cast<int32_t>(*target));
        else if (auto lane = EnumNames::Parse(entry, kUserTaskRunningLaneTypeNames))
            targets.insert(static_cast<int32_t>(*lane));
        else if (auto number = NumberText::ParseInt32(entry))
            targets.insert(*number);
        else
            Log::Error("Parsing Error : ", entry);
        // Returning true moves on to the next entry, so one bad entry does not cost the readable
        // ones.
        return true;
    });
    return targets;
}

int32_t UserTaskManager::GetResetEventTypeIDList(std::string_view text)
{
    int32_t mask = 0;
    StringUtil::ForEachPiece(text, multipleIDsDelimiterCharList, [&](std::string_view entry) {
        std::optional<R> flag = EnumNames::Parse(entry, kUserTaskResetEventTypeNames);
        // A cell naming OBTAIN_COIN and OBTAIN_ITEM yields a mask holding both flags; one naming
        // just NONE yields 0.
        if (flag && *flag != R::NONE && *flag != R::MAX)
            mask |= static_cast<int32_t>(*flag);
        return true;
    });
    return mask;
}

// Table rows do not state a progress type, so it is derived from the event: obtained characters
// and exact coin totals get their own types, and other events add up.
UserTask::PROGRESS_TYPE UserTaskManager::GetProgressTypeForEvent(int32_t eventType)
{
    if (eventType == static_cast<int32_t>(E::OBTAIN_CHARACTER))
        return UserTask::PROGRESS_TYPE::BREAK_RECORD;
    if (eventType == static_cast<int32_t>(E::OBTAIN_COIN_EXACTLY))
        return UserTask::PROGRESS_TYPE::EXACTLY_SAME_VALUE;
    return UserTask::PROGRESS_TYPE::ADD_COUNT;
}

} // namespace zib
