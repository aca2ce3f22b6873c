/*
 * Gathers three parsed tables, in whatever order they arrive, and joins them into the list of
 * mission sets. Each setter stores its rows and then tries the build, so the last table to arrive
 * triggers it inside its own call. The build sorts missions into sets, cuts the list at the first
 * incomplete set, adds the phrases, and gives the result to MissionManager with the round base.
 */
#include "data/progress/MissoinDataManager.hpp"

#include "data/content/ItemDataCSV.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "engine/core/Log.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/util/NumberText.hpp"

namespace zib {

void MissoinDataManager::SetMissionSetData(std::vector<MissionSetData> rows)
{
    m_missionSetData = std::move(rows);
    BuildIfComplete();
}

void MissoinDataManager::SetMissionData(std::vector<MissionData> rows)
{
    m_missionData = std::move(rows);
    BuildIfComplete();
}

void MissoinDataManager::SetStringData(std::vector<DisplayStringCSV> rows)
{
    m_stringData = std::move(rows);
    BuildIfComplete();
}

void MissoinDataManager::BuildIfComplete()
{
    // An empty optional means "not arrived yet"; a table that arrived with no rows still counts as
    // present.
    if (!m_missionSetData || !m_missionData || !m_stringData)
        return;
    const std::vector<MissionSetData>& setRows = *m_missionSetData;
    std::vector<MissionSet::MissionArray> buckets(setRows.size());
    for (const MissionData& row : *m_missionData) {
        // The cast turns a negative SetIndex into a huge number, so this one comparison rejects
        // both ends of the range.
        if (static_cast<size_t>(row.SetIndex) >= buckets.size()) {
            Log::Error("mission of set ", row.SetIndex, " has no row in the mission-set table; left out");
            continue;
        }
        std::shared_ptr<Mission>& slot = buckets[static_cast<size_t>(row.SetIndex)][static_cast<size_t>(row.Index)];
        if (slot)
            Log::Error("set ", row.SetIndex, " has two missions at position ", row.Index, "; the later one is kept");
        slot = std::make_shared<Mission>(row.Index, row.CompleteCount, row.eventTypeID,
                                         UserTaskManager::ParseTargetItemIdList(row.TargetItemIDList),
                                         UserTaskManager::GetProgressTypeForEvent(row.eventTypeID),
                                         UserTaskManager::GetResetEventTypeIDList(row.ResetEventType), row.SkipPrice,
                                         row.skipType);
    }

    // A set without its three missions would stop the player there: the
    // sets end before the first incomplete one.
    std::vector<std::shared_ptr<MissionSet>> sets;
    // Stays -1 when no kept set is marked. If several are marked, the last one before the cut
    // wins.
    int32_t roundBase = -1;
    for (size_t i = 0; i < setRows.size(); ++i) {
        const MissionSet::MissionArray& missions = buckets[i];
        // Missions were sorted by SetIndex but are paired here by row position, which is why the
        // two must be equal.
        const MissionSetData& row = setRows[i];
        if (!missions[0] || !missions[1] || !missions[2]) {
            Log::Error("mission set ", row.SetIndex, " lacks a mission; the sets end before it");
            break;
        }
        sets.push_back(std::make_shared<MissionSet>(row.SetIndex, ItemDataCSV::ConvertItemId(row.RewardItemID),
                                                    row.RewardItemCount, row.RewardKeyCount, missions));
        if (row.RoundBase == 1)
            roundBase = row.SetIndex;
    }

    // The language is read once per build, and the other languages' texts go away with the table.
    const std::string_view language = LocalizationManager::Instance().Language();
    for (const DisplayStringCSV& phrase : *m_stringData) {
        const size_t underscore = phrase.ID.find('_');
        if (underscore == std::string::npos)
            continue;
        std::optional<int32_t> set = NumberText::ParseInt32(std::string_view(phrase.ID).substr(0, underscore));
        std::optional<int32_t> position = NumberText::ParseInt32(std::string_view(phrase.ID).substr(underscore + 1));
        // "4_2" goes to array index 2 of set 4. Phrases for sets behind the cut are skipped here
        // without a log line.
        if (!set || !position || *set < 0 || static_cast<size_t>(*set) >= sets.size() || *position < 0 ||
            *position >= MissionSet::MISSION_COUNT_PER_SET)
            continue;
        sets[static_cast<size_t>(*set)]->MissionList()[static_cast<size_t>(*position)]->SetDisplayString(
            std::string(phrase.GetStringByLanguage(language)));
    }

    // With all three emptied, a reload builds again only after each table has been delivered anew.
    m_missionSetData.reset();
    m_missionData.reset();
    m_stringData.reset();
    MissionManager::Instance().OnDataLoadComplete(std::move(sets), roundBase);
}

} // namespace zib
