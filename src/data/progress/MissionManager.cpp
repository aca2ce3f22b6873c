/*
 * Keeps the current mission set running: forwards progress and reset events to it, takes payment
 * or an ad for a skip, and on completion pays the reward and switches to the next set. The sets
 * come from OnDataLoadComplete; until it has run there is no current set and events do nothing.
 * Completion comes back from MissionSet through HandleMissionSetComplete while an event or skip is
 * still in progress, so the methods hold their own pointer to the set while calling into it.
 */
#include "data/progress/MissionManager.hpp"

#include <limits>

#include "data/item/ItemPredefinedId.hpp"
#include "data/hooks/IRewardAdFront.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"

namespace zib {

int32_t MissionManager::CurrentMissionSetNumber() const
{
    // At the 32-bit maximum adding 1 would overflow, so that set reports 1 as well.
    if (!m_currentMissionSet || m_currentMissionSet->Index() == std::numeric_limits<int32_t>::max())
        return 1;
    return m_currentMissionSet->Index() + 1;
}

void MissionManager::OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount,
                                     int32_t resetEventType)
{
    // Held for the call: completing the set replaces it.
    if (std::shared_ptr<MissionSet> set = m_currentMissionSet)
        set->OnProgressEvent(eventTypeID, itemID, progressCount, resetEventType);
}

void MissionManager::OnResetEvent(int32_t resetEventType)
{
    if (resetEventType == 0)
        return;
    if (std::shared_ptr<MissionSet> set = m_currentMissionSet)
        set->OnResetEvent(resetEventType);
}

void MissionManager::ResetProgressByEventType(int32_t eventTypeID, int32_t itemID)
{
    if (std::shared_ptr<MissionSet> set = m_currentMissionSet)
        set->ResetProgressByEventType(eventTypeID, itemID);
}

BUY_RESULT_TYPE MissionManager::SkipMission(const std::shared_ptr<Mission>& mission, ON_SKIP_MISSION callBack)
{
    std::shared_ptr<MissionSet> set = m_currentMissionSet;
    if (!set || !mission)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    const int32_t position = mission->Index();
    // The pointer must match the one in its slot, so a mission kept from an earlier set is refused
    // before anything is paid. Repeated sets share mission objects, so there the same pointer
    // stays valid.
    if (position < 0 || position >= MissionSet::MISSION_COUNT_PER_SET ||
        set->MissionList()[static_cast<size_t>(position)] != mission ||
        mission->State() != UserTask::STATE_TYPE::ACTIVE)
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;

    const int32_t price = mission->SkipPrice();
    switch (mission->eSkipType()) {
    case Mission::SkipType::DIA:
    case Mission::SkipType::COIN: {
        const bool keys = mission->eSkipType() == Mission::SkipType::DIA;
        // A negative price would pay the player for skipping.
        if (price < 0)
            return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
        const ITEM_PREDEFINED_ID currency = keys ? ITEM_PREDEFINED_ID::PEANUT : ITEM_PREDEFINED_ID::COIN;
        // A free skip leaves the inventory alone. Payment comes before the skip, so a shortage
        // returns with the mission still active.
        if (price > 0 && !Inventory::Instance().ConsumeItem(currency, price, true))
            return keys ? BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_KEY : BUY_RESULT_TYPE::FAIL_NOT_ENOUGH_COIN;
        set->ForceSkipMission(position);
        return BUY_RESULT_TYPE::SUCCESS;
    }
    case Mission::SkipType::ADS: {
        IRewardAdFront* ads = Hook<IRewardAdFront>::Get();
        if (!ads) {
            Log::Warning("MissionManager: no rewarded-ad front; the ad skip does nothing");
            return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
        }
        ads->ShowAdRewardVideo(
            [position, callBack = std::move(callBack)](eRewardAdResult result) {
                if (result != eRewardAdResult::SUCCESS)
                    return;
                if (std::shared_ptr<MissionSet> current = MissionManager::Instance().CurrentMissionSet())
                    current->ForceSkipMission(position);
                if (callBack)
                    callBack();
            },
            true);
        return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
    }
    }
    return BUY_RESULT_TYPE::FAIL_INVALID_ARGUMENT;
}

std::shared_ptr<MissionSet> MissionManager::GetMissionSet(int32_t setNumber) const
{
    const int64_t length = static_cast<int64_t>(m_missionSetList.size());
    if (setNumber < 0 || length == 0)
        return nullptr;
    if (setNumber < length)
        return m_missionSetList[static_cast<size_t>(setNumber)];
    // Without a usable mark the whole table repeats.
    const int64_t base =
        m_nMissionSetRoundBaseIndex >= 0 && m_nMissionSetRoundBaseIndex < length ? m_nMissionSetRoundBaseIndex : 0;
    // With 10 sets and base 4, rows 4 to 9 repeat: set 10 gives 4 + 0 % 6 = 4, and set 17 gives 4
    // + 7 % 6 = 5. base is below length, so the divisor is at least 1.
    const int64_t position = base + (setNumber - length) % (length - base);
    const MissionSet& source = *m_missionSetList[static_cast<size_t>(position)];
    // The new object has its own complete count and paid flag but shares the missions, so
    // activating it also puts the table set's missions back to 0.
    return std::make_shared<MissionSet>(setNumber, source.RewardItemID(), source.RewardItemCount(),
                                        source.RewardKeyCount(), source.MissionList());
}

void MissionManager::OnDataLoadComplete(std::vector<std::shared_ptr<MissionSet>> sets, int32_t roundBaseIndex)
{
    // Both must be in place before Load, which looks up the stored set through GetMissionSet.
    m_missionSetList = std::move(sets);
    m_nMissionSetRoundBaseIndex = roundBaseIndex;
    m_currentMissionSet = m_serializer.Load(*this);
    // A stored set whose three missions all meet their goals (a table update
    // lowered them, or the text was damaged) would never hear another event
    // and no skip takes a complete mission: it completes now, paying as if
    // its last mission had just finished, since by the table it has.
    if (m_currentMissionSet && m_currentMissionSet->CompleteCount() >= MissionSet::MISSION_COUNT_PER_SET)
        HandleMissionSetComplete(*m_currentMissionSet);
}

void MissionManager::Save()
{
    if (m_currentMissionSet)
        m_serializer.Save(*m_currentMissionSet);
}

void MissionManager::HandleMissionSetComplete(MissionSet& missionSet)
{
    if (missionSet.m_rewarded)
        return;
    // Set before the event and the rewards below, so anything they trigger that reports this set
    // complete again returns above, and the set no longer counts as current.
    missionSet.m_rewarded = true;
    // The set stays alive until this call ends, though it stops being current.
    std::shared_ptr<MissionSet> finished = m_currentMissionSet;

    OnMissionSetComplete.Raise(missionSet);
    Inventory& inventory = Inventory::Instance();
    if (missionSet.RewardItemCount() > 0)
        inventory.AddItem(missionSet.RewardItemID(), missionSet.RewardItemCount());
    if (missionSet.RewardKeyCount() > 0)
        inventory.AddItem(ITEM_PREDEFINED_ID::PEANUT, missionSet.RewardKeyCount());

    // Set numbers stop at the 32-bit limit instead of wrapping to negative.
    const int32_t next = missionSet.Index() < std::numeric_limits<int32_t>::max() ? missionSet.Index() + 1
                                                                                   : missionSet.Index();
    std::shared_ptr<MissionSet> nextSet = GetMissionSet(next);
    // Activated before it becomes current, so CurrentMissionSet does not hand it out with old
    // progress. When only one row repeats, its missions are the ones just finished, and this
    // reopens them.
    if (nextSet)
        nextSet->Activate();
    m_currentMissionSet = nextSet;
    // Saved before the announcement, so listeners run with the new set already stored.
    Save();
    if (nextSet)
        OnNewMissionSet.Raise(*nextSet);
}

} // namespace zib
