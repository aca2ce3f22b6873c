/*
 * Converts the parsed duration rows into records with a numeric item id, which GetDuration then
 * searches from front to back.
 */
#include "data/content/InstantItemDurationDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/InstantItemDurationDataFromCSV.hpp"
#include "data/content/ItemDataCSV.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult InstantItemDurationDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Instant-Item Duration Data Loaded : ", strCSV);
    CSV2Class<InstantItemDurationDataFromCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    // An id cell that cannot be read is logged and becomes 0, but its row is still kept.
    for (const InstantItemDurationDataFromCSV& row : reader.All())
        m_aInstantItemDurationData.push_back({ItemDataCSV::ConvertItemId(row.ID), row.Upgrade, row.Duration});
    return TableResult::Ok();
}

float InstantItemDurationDataManager::GetDuration(int32_t itemId, int64_t upgrade) const
{
    // Both values must match exactly: with rows for levels 0 and 1 only, level 2 gives 0 rather
    // than the nearest duration.
    for (const InstantItemDurationData& d : m_aInstantItemDurationData)
        if (d.ID == itemId && d.Upgrade == upgrade)
            return d.Duration;
    Log::Error("No Duration Data : ", itemId, ", ", upgrade);
    return 0.0f;
}

} // namespace zib
