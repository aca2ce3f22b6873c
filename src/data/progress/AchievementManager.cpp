/*
 * Routes game events to the achievements that listen for them and saves when one of them reports a
 * change. A lookup by event type or reset flag picks the list, each achievement in it decides what
 * the event means to it, and one save follows the whole pass. A data load replaces the
 * achievements, restores their progress and then rebuilds both lookups, which share ownership with
 * the main list.
 */
#include "data/progress/AchievementManager.hpp"

namespace zib {

namespace {

const std::vector<std::shared_ptr<Achievement>>& NoAchievements()
{
    // The static list lets a lookup return a reference on a miss too; a local one would be gone by
    // then.
    static const std::vector<std::shared_ptr<Achievement>> kNone;
    return kNone;
}

constexpr int32_t kResetFlags[] = {
    static_cast<int32_t>(USERTASK_RESET_EVENT_TYPE::START_RUNNING),
    static_cast<int32_t>(USERTASK_RESET_EVENT_TYPE::OBTAIN_COIN),
    static_cast<int32_t>(USERTASK_RESET_EVENT_TYPE::OBTAIN_ITEM),
};

} // namespace

void AchievementManager::AchievementProgressEventManager::Build(
    const std::vector<std::shared_ptr<Achievement>>& achievements)
{
    // The lookups hold shared pointers, so without this clearing the achievements of an earlier
    // load would stay alive and go on receiving events beside the new ones.
    for (auto& list : m_achievementListByEvnetTypeId)
        list.clear();
    m_achievementListByResetEventTypeID.clear();
    for (const auto& a : achievements) {
        const int32_t e = a->EventTypeID();
        // The event type is used as an array index, so a value out of range is left out here; such
        // an achievement can still be listed by its reset flags.
        if (e >= 0 && e < kUserTaskEventTypeCount)
            m_achievementListByEvnetTypeId[static_cast<size_t>(e)].push_back(a);
        const int32_t mask = a->ResetEventTypeIDList();
        if (mask == 0)
            continue;
        // An achievement is listed once under each flag in its mask: a mask of 5 puts it in the
        // lists for 1 and 4, and no list exists for 5 itself.
        for (int32_t flag : kResetFlags)
            if ((mask & flag) != 0)
                m_achievementListByResetEventTypeID[flag].push_back(a);
    }
}

const std::vector<std::shared_ptr<Achievement>>&
AchievementManager::AchievementProgressEventManager::ByEventType(int32_t eventTypeID) const
{
    if (eventTypeID < 0 || eventTypeID >= kUserTaskEventTypeCount)
        return NoAchievements();
    return m_achievementListByEvnetTypeId[static_cast<size_t>(eventTypeID)];
}

const std::vector<std::shared_ptr<Achievement>>&
AchievementManager::AchievementProgressEventManager::ByResetFlag(int32_t resetFlag) const
{
    // The lookup is by exact value, so a combination of flags such as 3 finds nothing. Using find
    // also avoids adding an empty entry for an unknown flag.
    auto it = m_achievementListByResetEventTypeID.find(resetFlag);
    return it == m_achievementListByResetEventTypeID.end() ? NoAchievements() : it->second;
}

void AchievementManager::OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount,
                                         int32_t resetEventType)
{
    bool changed = false;
    // The lists do not change during a delivery; nested events only move tier states.
    for (const auto& a : m_progressEventManager.ByEventType(eventTypeID))
        if (a->OnProgressEvent(eventTypeID, itemID, progressCount))
            changed = true;
    // Progress is delivered before the reset, so an achievement in both lists first counts the
    // event and may then be reset by it. The single save below covers both passes.
    if (resetEventType != 0)
        for (const auto& a : m_progressEventManager.ByResetFlag(resetEventType))
            if (a->OnResetEvent(resetEventType))
                changed = true;
    if (changed)
        Save();
}

void AchievementManager::OnResetEvnet(int32_t resetEventType)
{
    bool changed = false;
    for (const auto& a : m_progressEventManager.ByResetFlag(resetEventType))
        if (a->OnResetEvent(resetEventType))
            changed = true;
    if (changed)
        Save();
}

void AchievementManager::ResetProgressByEventType(int32_t eventTypeID, int32_t itemID)
{
    bool changed = false;
    for (const auto& a : m_progressEventManager.ByEventType(eventTypeID))
        if (a->ResetProgressByEventType(eventTypeID, itemID))
            changed = true;
    if (changed)
        Save();
}

void AchievementManager::OnDataLoadComplete(std::vector<std::shared_ptr<Achievement>> achievements)
{
    m_achievementList = std::move(achievements);
    // Saved records are matched by position, so the new list must be in place first. Until Build
    // has run, the lookups still lead to the achievements of the previous load.
    m_serializer.Load(m_achievementList);
    m_progressEventManager.Build(m_achievementList);
}

void AchievementManager::Save() { m_serializer.Save(m_achievementList); }

} // namespace zib
