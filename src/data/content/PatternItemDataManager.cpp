/*
 * Parses pattern-item rows and keeps them in a map by name for lookup. SetData fills a local map
 * and moves it into the member only after the last row has passed, so a failed load leaves the
 * earlier items in place.
 */
#include "data/content/PatternItemDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/PatternItemDataCSV.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult PatternItemDataManager::SetData(std::string_view strCSV)
{
    Log::Info("PaternItem Data Loaded : ", strCSV);
    CSV2Class<PatternItemDataCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    const auto& rows = reader.All();
    if (rows.empty())
        return TableResult::Ok();
    std::map<std::string, PatternItemData, std::less<>> map;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::optional<ZibInGameObjectType> type = EnumNames::Parse(rows[i].Type, kZibInGameObjectTypeNames);
        if (!type)
            return TableResult::Fail(reader.LineOf(i), reader.ColumnOf("Type"),
                                     StrCat("\"", rows[i].Type, "\" is not a track object kind"));
        // Assignment through operator[] overwrites, which is how the later of two rows with one
        // name wins.
        map[rows[i].PatternName] = PatternItemData{rows[i].PatternName, *type, rows[i].PrefabName, rows[i].posY};
    }
    m_PatternItemDatas = std::move(map);
    return TableResult::Ok();
}

const PatternItemData* PatternItemDataManager::GetPatternItemData(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    auto it = m_PatternItemDatas.find(name);
    // The pointer refers into the map, so it must not be kept across DataClear or a SetData that
    // replaces the map.
    return it == m_PatternItemDatas.end() ? nullptr : &it->second;
}

} // namespace zib
