/*
 * Reads the mission-set table and accepts it only when the set numbers match the row order, then
 * hands over the rows in one go. A refused table never reaches the manager.
 */
#include "data/progress/MissionSetDataLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/progress/MissionSetData.hpp"
#include "data/progress/MissoinDataManager.hpp"
#include "engine/core/StrCat.hpp"

namespace zib {

TableResult MissionSetDataLoader::SetData(std::string_view strCSV)
{
    CSV2Class<MissionSetData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    const auto& rows = reader.All();
    // MissionManager finds a set by using its number as a list position. Numbers 0, 1, 3 fail at
    // the third row, which expects 2; a repeated number fails too.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].SetIndex != static_cast<int32_t>(i))
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("SetIndex"),
                                     StrCat("set numbers must run 0, 1, 2, ... in table order; expected ", i,
                                            ", found ", rows[i].SetIndex));
    MissoinDataManager::Instance().SetMissionSetData(reader.TakeAll());
    return TableResult::Ok();
}

void MissionSetDataLoader::DataClear() { MissoinDataManager::Instance().ClearMissionSetData(); }

} // namespace zib
