#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/progress/Mission.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Three missions and what finishing all three pays. Past the table's last
// set the sets repeat: a repeated set is a new object with its own number
// that shares the very mission objects of its table set.
class MissionSet {
public:
    static constexpr int32_t MISSION_COUNT_PER_SET = 3;
    using MissionArray = std::array<std::shared_ptr<Mission>, MISSION_COUNT_PER_SET>;

    MissionSet(int32_t index, int32_t rewardItemID, int32_t rewardItemCount, int64_t rewardKeyCount,
               MissionArray missionList);
    MissionSet(const MissionSet&) = delete;
    MissionSet& operator=(const MissionSet&) = delete;

    int32_t Index() const { return m_index; }
    const MissionArray& MissionList() const { return m_missionList; }
    int32_t RewardItemID() const { return m_rewardItemID; }
    int32_t RewardItemCount() const { return m_rewardItemCount; }
    int64_t RewardKeyCount() const { return m_rewardKeyCount; }
    int32_t Count() const { return MISSION_COUNT_PER_SET; }
    int32_t CompleteCount() const { return m_completeCount; }
    // What the player will hold of the reward item after the reward.
    int64_t RewardResultCount() const;
    // Set once the set has paid; a set pays once however its missions complete.
    bool IsRewarded() const { return m_rewarded; }

    // All three active at 0.
    void Activate();
    void OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount, int32_t resetEventType);
    void OnResetEvent(int32_t resetEventType);
    void ResetProgressByEventType(int32_t eventTypeID, int32_t itemID);
    // Completes the mission at that position if it is active.
    void ForceSkipMission(int32_t position);
    void UpdateCompleteCount();

private:
    friend class MissionManager;

    // A nested event may have completed this set and moved on already.
    bool IsStillCurrent() const;
    void OnMissionCompleted(Mission& mission);
    void FinishStep(bool changed);

    int32_t m_index;
    int32_t m_rewardItemID;
    int32_t m_rewardItemCount;
    int64_t m_rewardKeyCount;
    MissionArray m_missionList;
    int32_t m_completeCount = 0;
    bool m_rewarded = false;
};

} // namespace zib
