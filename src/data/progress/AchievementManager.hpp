#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/progress/Achievement.hpp"
#include "data/progress/AchievementSerializer.hpp"
#include "data/progress/UserTaskTypes.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// Every achievement, fed by the router and stored as "AchievementProgress".
// Lives for the whole process (the restart keeps it); each table load
// rebuilds the achievements and reads their progress again, so after a cloud
// load they work on the restored text.
class AchievementManager : public engine::Singleton<AchievementManager> {
    friend class engine::Singleton<AchievementManager>;
public:
    // The achievements by event type and by reset flag, so one event visits
    // only the achievements that can care.
    class AchievementProgressEventManager {
    public:
        void Build(const std::vector<std::shared_ptr<Achievement>>& achievements);
        // Empty for an event type outside 0..28.
        const std::vector<std::shared_ptr<Achievement>>& ByEventType(int32_t eventTypeID) const;
        // Empty for anything but the flags 1, 2 and 4.
        const std::vector<std::shared_ptr<Achievement>>& ByResetFlag(int32_t resetFlag) const;

    private:
        std::array<std::vector<std::shared_ptr<Achievement>>, kUserTaskEventTypeCount> m_achievementListByEvnetTypeId;
        std::map<int32_t, std::vector<std::shared_ptr<Achievement>>> m_achievementListByResetEventTypeID;
    };


    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    const std::vector<std::shared_ptr<Achievement>>& AllAchievementList() const { return m_achievementList; }

    void OnProgressEvent(int32_t eventTypeID, int32_t itemID, int64_t progressCount, int32_t resetEventType);
    void OnResetEvnet(int32_t resetEventType);
    void ResetProgressByEventType(int32_t eventTypeID, int32_t itemID);
    void OnDataLoadComplete(std::vector<std::shared_ptr<Achievement>> achievements);
    void Save();

    // The achievement and the tier index; the banner queue shows it.
    Event<Achievement&, int32_t> OnSubAchievementComplete;

private:
    AchievementManager() = default;


    std::vector<std::shared_ptr<Achievement>> m_achievementList;
    AchievementProgressEventManager m_progressEventManager;
    AchievementSerializer m_serializer;
};

} // namespace zib
