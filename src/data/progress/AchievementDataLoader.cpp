/*
 * Turns the text of the achievement table into checked rows and hands them on in one move. The
 * reader loads the rows, then the loop parses three text cells of each row into numbers, and the
 * first bad cell ends the load with its line and column. The manager gets the rows only after all
 * have passed, so a refused table leaves what it holds unchanged.
 */
#include "data/progress/AchievementDataLoader.hpp"

#include "data/progress/AchievementData.hpp"
#include "data/progress/AchievementDataManager.hpp"
#include "data/table/CSV2Class.hpp"
#include "data/progress/ProgressCells.hpp"
#include "engine/core/StrCat.hpp"

namespace zib {

TableResult AchievementDataLoader::SetData(std::string_view strCSV)
{
    CSV2Class<AchievementData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    std::vector<AchievementData>& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        AchievementData& row = rows[i];
        const int line = reader.LineOf(i);
        std::optional<int32_t> e = ProgressCells::ParseEventType(row.EventType);
        if (!e)
            return TableResult::Fail(line, reader.ColumnOf("EventType"),
                                     StrCat("\"", row.EventType, "\" is not an event type"));
        std::optional<std::vector<int64_t>> goals = ProgressCells::ParseInt64List(row.CompleteCountList);
        if (!goals || goals->empty())
            return TableResult::Fail(line, reader.ColumnOf("CompleteCountList"),
                                     StrCat("\"", row.CompleteCountList, "\" is not a list of tier goals"));
        std::optional<std::vector<int32_t>> rewards = ProgressCells::ParseInt32List(row.RewardItemCountList);
        // Goals and rewards are paired by position: three goals with two rewards fail here, three
        // with three pass.
        if (!rewards || rewards->size() != goals->size())
            return TableResult::Fail(line, reader.ColumnOf("RewardItemCountList"),
                                     StrCat("\"", row.RewardItemCountList, "\" must give one reward count per tier"));
        // The moves come last because the reward check above still needs the size of the goal
        // list.
        row.eventTypeID = *e;
        row.completeCounts = std::move(*goals);
        row.rewardCounts = std::move(*rewards);
    }
    // The name rows refers to the reader's own vector, so it must not be used once TakeAll has
    // handed the rows over.
    AchievementDataManager::Instance().SetAchievementData(reader.TakeAll());
    return TableResult::Ok();
}

void AchievementDataLoader::DataClear() { AchievementDataManager::Instance().ClearAchievementData(); }

} // namespace zib
