#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/progress/SubAchievement.hpp"
#include "engine/ui/Sprite.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// An achievement of the awards screen: ordered tiers that count the same
// events in parallel, each collected in turn for its reward.
class Achievement {
public:
    // One tier per complete count, tier i taking reward count i.
    Achievement(int32_t index, int32_t eventTypeID, std::optional<std::set<int32_t>> eventTargetItemIDList,
                int32_t resetEventTypeIDList, int32_t rewardItemID, std::span<const int64_t> completeCounts,
                std::span<const int32_t> rewardCounts);
    Achievement(const Achievement&) = delete;
    Achievement& operator=(const Achievement&) = delete;

    int32_t Index() const { return m_index; }
    int32_t EventTypeID() const { return m_eventTypeID; }
    int32_t eventTypeID() const { return m_eventTypeID; }
    int32_t ResetEventTypeIDList() const { return m_resetEventTypeIDList; }
    int32_t RewardItemID() const { return m_rewardItemID; }
    const std::optional<std::set<int32_t>>& EventTargetItemIDList() const { return m_eventTargetItemIDList; }
    UserTask::PROGRESS_TYPE ProgressType() const { return m_progressType; }
    int32_t SubAchievementCount() const { return static_cast<int32_t>(m_subAchievementList.size()); }
    int32_t SubAchievementCompleteCount() const { return m_subAchievementCompleteCount; }
    int32_t SubAchievementRewardProvidedCount() const { return m_subAchievementRewardProvidedCount; }
    bool IsAllSubAchievementComplete() const { return m_subAchievementCompleteCount >= SubAchievementCount(); }
    bool IsAllSubAchievementRewardProvided() const
    {
        return m_subAchievementRewardProvidedCount >= SubAchievementCount();
    }
    const std::vector<std::unique_ptr<SubAchievement>>& SubAchievementList() const { return m_subAchievementList; }
    // None for an index outside the tiers.
    SubAchievement* GetSubAchievement(int32_t subIndex) const;
    bool isRewardProvided(int32_t subIndex) const { return subIndex < m_subAchievementRewardProvidedCount; }
    const std::string& DisplayString() const { return m_displayString; }
    const std::string& SaveStr() const { return m_saveStr; }

    void SetDisplayString(std::string text) { m_displayString = std::move(text); }
    void SetSubAchievementDisplayStringTemplate(std::string text)
    {
        m_SubAchievementDisplayStringTemplate = std::move(text);
    }

    // One event offered to the tiers; true when any tier changed.
    bool OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount);
    // A reset flag wipes the progress of the active tiers; true when any changed.
    bool OnResetEvent(int32_t resetEventType);
    bool ResetProgressByEventType(int32_t eventTypeID, int32_t itemID);

    // Collects tier subIndex when it is the next one to collect.
    void ProvideReward(int32_t subIndex);
    // The tier template with the tier's goal; milliseconds are shown as seconds.
    std::string GetSubAchievementDisplayString(int32_t subIndex) const;
    Sprite GetSubAchievementIconSprite(int32_t subIndex) const;

    // Every tier active at 0, nothing collected (a first start).
    void ActivateFresh();
    // A stored record: the collected count and one value per tier (-1
    // complete, else the progress). False, changing nothing, when the record
    // does not fit this achievement (too few values, an impossible collected
    // count or progress, a collected tier that is not complete).
    bool ApplySavedData(int32_t collectedCount, std::span<const int64_t> tierValues);
    // The percentage of the last tier, cut to a whole number; 0 for a goal of 0 or less.
    int32_t LastTierPercent() const;

private:
    void RecountComplete();
    void UpdateSaveStr();

    int32_t m_index;
    std::vector<std::unique_ptr<SubAchievement>> m_subAchievementList;
    int32_t m_eventTypeID;
    int32_t m_rewardItemID;
    std::optional<std::set<int32_t>> m_eventTargetItemIDList;
    UserTask::PROGRESS_TYPE m_progressType;
    int32_t m_resetEventTypeIDList;
    int32_t m_subAchievementCompleteCount = 0;
    int32_t m_subAchievementRewardProvidedCount = 0;
    std::string m_displayString;
    std::string m_SubAchievementDisplayStringTemplate;
    std::string m_saveStr;
};

} // namespace zib
