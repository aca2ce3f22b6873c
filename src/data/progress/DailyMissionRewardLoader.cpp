/*
 * Reads the daily reward table in two steps, parsing it and then checking each reward item, and
 * hands over the rows only when both succeed, so a refused table never reaches the manager.
 */
#include "data/progress/DailyMissionRewardLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/DailyMissionRewardData.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult DailyMissionRewardLoader::SetData(std::string_view strCSV)
{
    Log::Info("Daily Challenge Reward Data Loaded : ", strCSV);
    CSV2Class<DailyMissionRewardData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    const auto& rows = reader.All();
    // The converted id is thrown away; this only tests the text, and the rows keep it as written.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!ItemDataCSV::TryConvertItemId(rows[i].RewardItemID))
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("RewardItemID"),
                                     StrCat("\"", rows[i].RewardItemID, "\" is not an item name or number"));
    DailyMissionDataManager::Instance().SetRewardData(reader.TakeAll());
    return TableResult::Ok();
}

void DailyMissionRewardLoader::DataClear() { DailyMissionDataManager::Instance().ClearRewardData(); }

} // namespace zib
