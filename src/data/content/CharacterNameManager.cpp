/*
 * Reduces the many-language name table to one name per character id, in the column chosen at load
 * time. After a language change the table has to be loaded again.
 */
#include "data/content/CharacterNameManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/CharacterNameDataCSV.hpp"
#include "data/content/NameTableColumn.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult CharacterNameManager::SetData(std::string_view strCSV)
{
    Log::Info("Character Name Loaded : ", strCSV);
    CSV2Class<CharacterNameDataCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    if (reader.All().empty())
        return TableResult::Ok();
    const std::string_view column = NameTableColumn();
    std::map<int32_t, CharacterNameData> names;
    for (const CharacterNameDataCSV& row : reader.All())
        names[row.CharacterID] = CharacterNameData{row.CharacterID, std::string(row.GetStringByLanguage(column))};
    // The map is built aside and replaced as a whole, so ids missing from the new table lose their
    // old names.
    m_CharacterNameDatas = std::move(names);
    return TableResult::Ok();
}

const std::string* CharacterNameManager::GetCharacterName(int32_t characterId) const
{
    auto it = m_CharacterNameDatas.find(characterId);
    // Points into the map, so SetData or DataClear can leave it dangling.
    return it == m_CharacterNameDatas.end() ? nullptr : &it->second.Name;
}

} // namespace zib
