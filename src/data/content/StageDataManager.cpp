/*
 * Turns stage rows into shared StageData objects held in two containers: a vector that answers
 * lookups by position and a map by id that exposes duplicates. SetData extends copies of both and
 * moves them back together at the end, so a failing row changes neither.
 */
#include "data/content/StageDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "data/content/StageDataCSV.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult StageDataManager::SetData(std::string_view strCSV)
{
    Log::Info("StageData Loaded : ", strCSV);
    CSV2Class<StageDataCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;

    // Starting from the held stages makes a load add to them. An id loaded earlier also counts as
    // a duplicate, so the same non-empty table cannot load twice without DataClear between.
    std::vector<std::shared_ptr<StageData>> list = list_stages_;
    std::map<int32_t, std::shared_ptr<StageData>> map = map_stages_;
    const auto& rows = reader.All();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto stage = std::make_shared<StageData>();
        stage->id_ = ItemDataCSV::ConvertItemId(rows[i].ID);
        stage->stage_name_ = rows[i].STAGE;
        std::optional<CLEAR_CONDITION_TYPE> clear =
            EnumNames::Parse(rows[i].CLEAR_CONDITION_TYPE, kClearConditionTypeNames);
        if (!clear)
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("CLEAR_CONDITION_TYPE"),
                                     StrCat("\"", rows[i].CLEAR_CONDITION_TYPE, "\" is not a clear condition"));
        stage->ClearType = *clear;
        // emplace leaves an existing entry alone and returns false in second, which signals the
        // repeated id.
        if (!map.emplace(stage->id_, stage).second)
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("ID"),
                                     StrCat("the stage id ", stage->id_, " is given twice"));
        list.push_back(std::move(stage));
    }
    list_stages_ = std::move(list);
    map_stages_ = std::move(map);
    return TableResult::Ok();
}

void StageDataManager::DataClear()
{
    list_stages_.clear();
    map_stages_.clear();
}

std::shared_ptr<const StageData> StageDataManager::GetStageData(int32_t index) const
{
    // With five stages, positions 0 to 4 pass; with none loaded, every index is refused.
    if (index < 0 || index >= GetMaximumNumberOfStages()) {
        Log::Error("no stage at position ", index, " of ", list_stages_.size());
        return nullptr;
    }
    return list_stages_[static_cast<size_t>(index)];
}

} // namespace zib
