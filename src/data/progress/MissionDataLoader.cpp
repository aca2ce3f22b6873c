/*
 * Parses the mission table, then checks it row by row and turns the event and skip type texts into
 * values the rows carry along. The first bad cell ends the load with its line and column. The
 * manager gets the rows only after the last one passes, so a refused table changes nothing there.
 */
#include "data/progress/MissionDataLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/progress/MissionData.hpp"
#include "data/progress/MissionSet.hpp"
#include "data/progress/MissoinDataManager.hpp"
#include "data/progress/ProgressCells.hpp"
#include "engine/core/StrCat.hpp"

namespace zib {

TableResult MissionDataLoader::SetData(std::string_view strCSV)
{
    CSV2Class<MissionData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    // Not const: the loop writes the converted types back into these rows before they are taken.
    std::vector<MissionData>& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        MissionData& row = rows[i];
        const int line = reader.LineOf(i);
        if (row.SetIndex < 0)
            return TableResult::Fail(line, reader.ColumnOf("SetIndex"), "a set number below 0");
        // A set holds its missions in an array of three, and the skip code uses a mission's index
        // as its slot there.
        if (row.Index < 0 || row.Index >= MissionSet::MISSION_COUNT_PER_SET)
            return TableResult::Fail(line, reader.ColumnOf("Index"),
                                     StrCat("the position ", row.Index, " is outside 0..2"));
        std::optional<int32_t> e = ProgressCells::ParseEventType(row.EventType);
        if (!e)
            return TableResult::Fail(line, reader.ColumnOf("EventType"),
                                     StrCat("\"", row.EventType, "\" is not an event type"));
        std::optional<Mission::SkipType> skip = EnumNames::Parse(row.SkipType, Mission::kSkipTypeNames);
        if (!skip)
            return TableResult::Fail(line, reader.ColumnOf("SkipType"),
                                     StrCat("\"", row.SkipType, "\" is not a skip type (DIA, COIN or ADS)"));
        row.eventTypeID = *e;
        row.skipType = *skip;
    }
    MissoinDataManager::Instance().SetMissionData(reader.TakeAll());
    return TableResult::Ok();
}

void MissionDataLoader::DataClear() { MissoinDataManager::Instance().ClearMissionData(); }

} // namespace zib
