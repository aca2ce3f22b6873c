/*
 * Parses the character table in a local reader and keeps its rows.
 */
#include "data/content/CharacterDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult CharacterDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Character Data Loaded : ", strCSV);
    CSV2Class<CharacterData> reader;
    TableResult result = reader.Load(strCSV);
    if (!result)
        return result;
    // A rejected table has returned by now, leaving the earlier characters in place.
    m_aCharacterData = reader.TakeAll();
    return TableResult::Ok();
}

} // namespace zib
