/*
 * Tracks one achievement as a row of tiers fed by the same events. Progress events move the active
 * tiers, a newly complete tier raises m_subAchievementCompleteCount and may send further events
 * through UserTaskManager, and ProvideReward collects tiers strictly in order. m_saveStr mirrors
 * the tiers and counters, so each method here that changes them also calls UpdateSaveStr.
 * ActivateFresh and ApplySavedData set every tier and both counters together.
 */
#include "data/progress/Achievement.hpp"

#include "data/progress/AchievementManager.hpp"
#include "data/progress/AchievementSerializer.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/hooks/IAchievementReport.hpp"
#include "data/hooks/IUISprite.hpp"
#include "data/hooks/IRunState.hpp"
#include "data/item/Inventory.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/text/Format.hpp"

namespace zib {

namespace {

using E = USERTASK_EVENT_TYPE;

constexpr int32_t Id(E e) { return static_cast<int32_t>(e); }

} // namespace

Achievement::Achievement(int32_t index, int32_t eventTypeID, std::optional<std::set<int32_t>> eventTargetItemIDList,
                         int32_t resetEventTypeIDList, int32_t rewardItemID, std::span<const int64_t> completeCounts,
                         std::span<const int32_t> rewardCounts)
    : m_index(index), m_eventTypeID(eventTypeID), m_rewardItemID(rewardItemID),
      m_eventTargetItemIDList(std::move(eventTargetItemIDList)),
      m_progressType(UserTaskManager::GetProgressTypeForEvent(eventTypeID)),
      m_resetEventTypeIDList(resetEventTypeIDList)
{
    // The item set was moved into the member above, so the tiers must be given the member, not the
    // parameter. A short reward list is filled up with 0: goals 10, 50, 100 with rewards 5, 8 give
    // the third tier a reward of 0.
    for (size_t i = 0; i < completeCounts.size(); ++i) {
        const int32_t reward = i < rewardCounts.size() ? rewardCounts[i] : 0;
        m_subAchievementList.push_back(std::make_unique<SubAchievement>(
            static_cast<int32_t>(i), completeCounts[i], eventTypeID, m_eventTargetItemIDList, m_progressType,
            resetEventTypeIDList, reward));
    }
    UpdateSaveStr();
}

SubAchievement* Achievement::GetSubAchievement(int32_t subIndex) const
{
    if (subIndex < 0 || subIndex >= SubAchievementCount())
        return nullptr;
    return m_subAchievementList[static_cast<size_t>(subIndex)].get();
}

bool Achievement::OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount)
{
    if (IsAllSubAchievementComplete())
        return false;
    bool changed = false;
    UserTaskManager& router = UserTaskManager::Instance();
    for (size_t i = 0; i < m_subAchievementList.size(); ++i) {
        SubAchievement& tier = *m_subAchievementList[i];
        if (tier.State() != UserTask::STATE_TYPE::ACTIVE)
            continue;
        const int64_t change = tier.OnProgressEvent(eventTypeID, itemID, progressCount, 0);
        // The tier was active, so complete now means it has just completed
        // (a goal of 0 completes with no change in progress).
        if (change != 0 || tier.IsComplete()) {
            if (tier.IsComplete()) {
                ++m_subAchievementCompleteCount;
                AchievementManager::Instance().OnSubAchievementComplete.Raise(*this, static_cast<int32_t>(i));
                // The two type tests stop a tier completed by AWARD_HUNTER or
                // COMPLETE_ACHIEVEMENT_RUNNING from calling the router method for that same event,
                // which keeps completions from feeding on one another.
                if (eventTypeID != Id(E::AWARD_HUNTER))
                    router.OnAwardHunter();
                if (eventTypeID != Id(E::COMPLETE_ACHIEVEMENT_RUNNING)) {
                    if (IRunState::Current() == IRunState::STATE::PLAYING)
                        router.OnCompleteAchievemnt_WhileRunning();
                    if (eventTypeID == Id(E::OBTAIN_AT_RUNNING) &&
                        itemID == static_cast<int32_t>(ITEM_PREDEFINED_ID::SCORE))
                        router.ResetProgressByEventType(E::OBTAIN_AT_RUNNING, itemID);
                }
            }
            changed = true;
        }
        // For this type an event goes to the first active tier alone, whether or not it had an
        // effect: with goals 3 and 5 both active, a value of 5 is offered to the first tier only.
        if (m_progressType == UserTask::PROGRESS_TYPE::EXACTLY_SAME_VALUE)
            break;
    }
    // Sent for each event that gets past the early return, changed or not, and after the loop so
    // that the percentage includes this event.
    if (IAchievementReport* report = Hook<IAchievementReport>::Get())
        report->UnlockAchievement(eventTypeID, itemID, LastTierPercent());
    if (changed)
        UpdateSaveStr();
    return changed;
}

bool Achievement::OnResetEvent(int32_t resetEventType)
{
    bool changed = false;
    for (const auto& tier : m_subAchievementList)
        if (tier->OnResetEvent(resetEventType) != 0)
            changed = true;
    if (changed)
        UpdateSaveStr();
    return changed;
}

bool Achievement::ResetProgressByEventType(int32_t eventTypeID, int32_t itemID)
{
    bool changed = false;
    for (const auto& tier : m_subAchievementList)
        if (tier->ResetProgressByEventType(eventTypeID, itemID) != 0)
            changed = true;
    if (changed)
        UpdateSaveStr();
    return changed;
}

void Achievement::ProvideReward(int32_t subIndex)
{
    const SubAchievement* tier = GetSubAchievement(subIndex);
    // With one tier collected, only index 1 passes; 0 and 2 leave everything as it is, so
    // repeating a call cannot pay the same tier twice.
    if (!tier || subIndex != m_subAchievementRewardProvidedCount)
        return;
    const int64_t count = tier->RewardCount();
    if (count > 0)
        Inventory::Instance().AddItem(m_rewardItemID, count);
    // The counter and the text go first so that Save records this tier as collected; the item
    // event comes last, so whatever it sets off meets the new state.
    ++m_subAchievementRewardProvidedCount;
    UpdateSaveStr();
    AchievementManager::Instance().Save();
    UserTaskManager::Instance().OnObtainItem(m_rewardItemID, count);
}

std::string Achievement::GetSubAchievementDisplayString(int32_t subIndex) const
{
    const SubAchievement* tier = GetSubAchievement(subIndex);
    if (!tier)
        return {};
    int64_t goal = tier->CompleteCount();
    // Whole-number division: 90000 shows as 90, and 1500 as 1.
    if (m_eventTypeID == Id(E::USE_ITEM_CONSECUTIVE_MILLISECOND))
        goal /= 1000;
    return Format(m_SubAchievementDisplayStringTemplate, goal);
}

Sprite Achievement::GetSubAchievementIconSprite(int32_t subIndex) const
{
    const IUISprite* sprites = Hook<IUISprite>::Get();
    return sprites ? sprites->GetSubAchievement(subIndex) : Sprite();
}

void Achievement::ActivateFresh()
{
    for (const auto& tier : m_subAchievementList)
        tier->UpdateState(0, UserTask::STATE_TYPE::ACTIVE);
    m_subAchievementRewardProvidedCount = 0;
    m_subAchievementCompleteCount = 0;
    UpdateSaveStr();
}

bool Achievement::ApplySavedData(int32_t collectedCount, std::span<const int64_t> tierValues)
{
    // All checks come before the first write, so a refused record leaves the tiers untouched.
    // Values beyond the tier count are ignored. For three tiers, a collected count of 1 with -1,
    // 40, 0 passes; a count of 2 fails because the second value is not -1.
    const int32_t tiers = SubAchievementCount();
    if (collectedCount < 0 || collectedCount > tiers || static_cast<int64_t>(tierValues.size()) < tiers)
        return false;
    for (int32_t i = 0; i < tiers; ++i)
        if (tierValues[static_cast<size_t>(i)] < AchievementSerializer::PROGRESS_COUNT_VALUE_FOR_COMPLETE)
            return false;
    // Only complete tiers are collected, in order: a collected tier that is
    // not complete could never be collected again.
    for (int32_t i = 0; i < collectedCount; ++i)
        if (tierValues[static_cast<size_t>(i)] != AchievementSerializer::PROGRESS_COUNT_VALUE_FOR_COMPLETE)
            return false;
    for (int32_t i = 0; i < tiers; ++i) {
        SubAchievement& tier = *m_subAchievementList[static_cast<size_t>(i)];
        const int64_t value = tierValues[static_cast<size_t>(i)];
        // The marker carries no progress of its own, so a complete tier is given its present goal,
        // even if that differs from the goal at the time of saving.
        if (value == AchievementSerializer::PROGRESS_COUNT_VALUE_FOR_COMPLETE)
            tier.UpdateState(tier.CompleteCount(), UserTask::STATE_TYPE::COMPLETE);
        else
            tier.UpdateState(value, UserTask::STATE_TYPE::ACTIVE);
    }
    m_subAchievementRewardProvidedCount = collectedCount;
    RecountComplete();
    UpdateSaveStr();
    return true;
}

int32_t Achievement::LastTierPercent() const
{
    if (m_subAchievementList.empty())
        return 0;
    const SubAchievement& last = *m_subAchievementList.back();
    // Guards the division below; with a goal of 3 and progress 2 the result is 66, not 67.
    if (last.CompleteCount() <= 0)
        return 0;
    // Single precision, in this order, as the platform's percentages expect.
    const float percent =
        static_cast<float>(last.ProgressCount()) / static_cast<float>(last.CompleteCount()) * 100.0f;
    return Mathf::ToInt(percent);
}

void Achievement::RecountComplete()
{
    int32_t complete = 0;
    for (const auto& tier : m_subAchievementList)
        if (tier->IsComplete())
            ++complete;
    m_subAchievementCompleteCount = complete;
}

void Achievement::UpdateSaveStr()
{
    // The serializer appends, so old text left here would end up in front of the new record.
    m_saveStr.clear();
    AchievementSerializer::AppendAchievementSaveStr(m_saveStr, *this);
}

} // namespace zib
