#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "data/progress/UserTaskTypes.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "library/usertask/UserTask.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

class MissionSet;

// The router of progress events: turns every happening that counts (run
// pickups and score, jumps, purchases, consumes, obtained costumes, ...) into
// one event (type, item, count, reset flag) and hands it to the achievements
// and to the current mission set. Delivery is synchronous and re-entrant: an
// event raised while another is delivered is delivered at once.
//
// Created on first access; the restart's DataClear drops it. Its subscription
// to the mission manager (which lives on) is a member connection, so a cleared
// router is never called.
class UserTaskManager : public engine::Singleton<UserTaskManager> {
    friend class engine::Singleton<UserTaskManager>;
public:
    static constexpr std::string_view multipleIDsDelimiterCharList = ";";

    static void DataClear();

    UserTaskManager(const UserTaskManager&) = delete;
    UserTaskManager& operator=(const UserTaskManager&) = delete;

    bool IsRunning() const { return m_isRunning; }
    bool IsBreakMyTopScore() const { return m_isBreakMyTopScore; }

    void OnStartRunning();
    void OnEndRunning(int64_t acquiredCoinTotal);
    void OnEnterLobby();
    void OnMissionSetComplete(MissionSet& missionSet);

    // Counts only while a run is on.
    void OnObtainItem(int32_t itemID, int64_t count);
    void OnObtainCoinByVaccumCleaner(int64_t count);
    void OnBuyItem(int32_t itemID, int64_t count);
    void OnConsumeItem(int32_t itemID, int64_t count);
    void OnObtainCharacter(int64_t count);
    void OnObtainCostume(int64_t count);
    void OnOpenRandomBox();
    void OnObtainFriendCoin(int64_t count);
    void OnJump(int32_t lane);
    void OnRoll(int32_t lane);
    void OnJumpOver(int32_t target);
    void OnBump(int32_t lane, int32_t target);
    // Sends BREAK_MY_TOP_SCORE once per run (and once more after a mission set completes).
    void OnBreakMyTopScore();
    void OnStageClear();
    void OnCompleteDailyMission();
    void OnCompleteSubMission();
    void OnAwardHunter();
    void OnCompleteAchievemnt_WhileRunning();
    void OnUsingRunningItemDeltaTime(int32_t itemID, int32_t deltaTimeInMilliSec);
    void OnStartUsingRunningItem(int32_t itemID);
    void OnEndUsingRunningItem(int32_t itemID, bool isFullDuration);

    // The delivering steps, also used directly by progress code.
    void OnProgressEvent(USERTASK_EVENT_TYPE eventType, int32_t itemID, int64_t count,
                         USERTASK_RESET_EVENT_TYPE resetEventType = USERTASK_RESET_EVENT_TYPE::NONE);
    void OnResetEvent(USERTASK_RESET_EVENT_TYPE resetEventType);
    void ResetProgressByEventType(USERTASK_EVENT_TYPE eventType, int32_t itemID);

    // Target cell: none (any target) for an empty text; otherwise the
    // ';'-separated entries, each an item name or number, an obstacle kind, a
    // lane or a number. An entry that is none of these is logged
    // ("Parsing Error : ") and skipped, so ";" gives an empty set that
    // matches nothing.
    static std::optional<std::set<int32_t>> ParseTargetItemIdList(std::string_view text);
    // Reset cell: the ';'-separated reset names OR-ed; NONE, MAX and
    // unreadable entries count for nothing.
    static int32_t GetResetEventTypeIDList(std::string_view text);
    static UserTask::PROGRESS_TYPE GetProgressTypeForEvent(int32_t eventType);

private:
    UserTaskManager();


    bool m_isRunning = false;
    bool m_isBreakMyTopScore = false;
    Connection m_missionSetCompleteConnection;
};

} // namespace zib
