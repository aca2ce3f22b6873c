/*
 * Runs three missions as one unit: passes events to them, raises progress and completion events,
 * then saves or reports the finished set to MissionManager. A completed mission can set off
 * further events that come back into this same set, even finishing and replacing it, before the
 * outer call goes on. So IsStillCurrent is tested again after such calls, and complete missions
 * are recounted instead of added to a running total.
 */
#include "data/progress/MissionSet.hpp"

#include "data/progress/MissionManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/Item.hpp"

namespace zib {

MissionSet::MissionSet(int32_t index, int32_t rewardItemID, int32_t rewardItemCount, int64_t rewardKeyCount,
                       MissionArray missionList)
    : m_index(index), m_rewardItemID(rewardItemID), m_rewardItemCount(rewardItemCount),
      m_rewardKeyCount(rewardKeyCount), m_missionList(std::move(missionList))
{
}

int64_t MissionSet::RewardResultCount() const
{
    const int64_t held = Inventory::Instance().GetItemCount(m_rewardItemID);
    return m_rewardItemCount > 0 ? Item::SaturatingAdd(held, m_rewardItemCount) : held;
}

void MissionSet::Activate()
{
    m_completeCount = 0;
    // A set left marked as paid would not count as current and would ignore progress events and
    // skips.
    m_rewarded = false;
    for (const auto& mission : m_missionList)
        if (mission)
            mission->UpdateState(0, UserTask::STATE_TYPE::ACTIVE);
}

bool MissionSet::IsStillCurrent() const
{
    // The flag is needed as well as the pointer: while HandleMissionSetComplete raises its event
    // and pays, this set is already finished but still the manager's current one.
    return !m_rewarded && MissionManager::Instance().CurrentMissionSet().get() == this;
}

void MissionSet::UpdateCompleteCount()
{
    int32_t complete = 0;
    for (const auto& mission : m_missionList)
        if (mission && mission->IsComplete())
            ++complete;
    m_completeCount = complete;
}

void MissionSet::OnMissionCompleted(Mission& mission)
{
    // Counted before the event, so listeners reading CompleteCount see this mission included.
    UpdateCompleteCount();
    MissionManager::Instance().OnMissionComplete.Raise(*this, mission);
    // Delivered at once: a mission counting completed missions may finish
    // this very set inside the call.
    UserTaskManager::Instance().OnCompleteSubMission();
}

void MissionSet::FinishStep(bool changed)
{
    // A nested call that finished the set has already paid and saved, so nothing is left to do.
    if (!changed || !IsStillCurrent())
        return;
    UpdateCompleteCount();
    if (m_completeCount >= MISSION_COUNT_PER_SET)
        MissionManager::Instance().HandleMissionSetComplete(*this);
    else
        MissionManager::Instance().Save();
}

void MissionSet::OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount, int32_t resetEventType)
{
    MissionManager& manager = MissionManager::Instance();
    bool changed = false;
    for (const auto& slot : m_missionList) {
        // Say the first mission is complete and the third counts completed missions with one to
        // go: finishing the second also finishes the third in a nested call, the set pays there,
        // and this loop stops.
        if (!IsStillCurrent())
            return;
        // Held: a repeated set shares its missions, and the set may move on meanwhile.
        std::shared_ptr<Mission> mission = slot;
        if (!mission || mission->State() != UserTask::STATE_TYPE::ACTIVE)
            continue;
        const int64_t change = mission->OnProgressEvent(eventTypeID, itemID, progressCount, resetEventType);
        const bool completed = mission->IsComplete();
        // Completion is tested apart from the change, so a mission that completes with a change of
        // 0 is still announced and saved.
        if (change == 0 && !completed)
            continue;
        changed = true;
        if (change != 0)
            manager.OnMissionProgress.Raise(*this, *mission, change);
        if (completed)
            OnMissionCompleted(*mission);
    }
    FinishStep(changed);
}

void MissionSet::OnResetEvent(int32_t resetEventType)
{
    MissionManager& manager = MissionManager::Instance();
    bool changed = false;
    for (const auto& mission : m_missionList) {
        if (!mission)
            continue;
        if (const int64_t change = mission->OnResetEvent(resetEventType); change != 0) {
            changed = true;
            manager.OnMissionProgress.Raise(*this, *mission, change);
        }
    }
    // A reset is not followed by a completion check. It saves only while this set is current,
    // since Save writes the manager's current set.
    if (changed && IsStillCurrent())
        manager.Save();
}

void MissionSet::ResetProgressByEventType(int32_t eventTypeID, int32_t itemID)
{
    MissionManager& manager = MissionManager::Instance();
    bool changed = false;
    for (const auto& mission : m_missionList) {
        if (!mission)
            continue;
        if (const int64_t change = mission->ResetProgressByEventType(eventTypeID, itemID); change != 0) {
            changed = true;
            manager.OnMissionProgress.Raise(*this, *mission, change);
        }
    }
    if (changed && IsStillCurrent())
        manager.Save();
}

void MissionSet::ForceSkipMission(int32_t position)
{
    if (position < 0 || position >= MISSION_COUNT_PER_SET || !IsStillCurrent())
        return;
    std::shared_ptr<Mission> mission = m_missionList[static_cast<size_t>(position)];
    if (!mission || mission->State() != UserTask::STATE_TYPE::ACTIVE)
        return;
    mission->UpdateState(mission->CompleteCount(), UserTask::STATE_TYPE::COMPLETE);
    MissionManager::Instance().OnMissionProgress.Raise(*this, *mission, mission->CompleteCount());
    OnMissionCompleted(*mission);
    // OnMissionCompleted may already have finished the set through a nested event; FinishStep then
    // returns without paying twice.
    FinishStep(true);
}

} // namespace zib
