#include "data/content/CharacterDataManager.hpp"

#include "data/table/CSV2Class.hpp"
#include "engine/core/Log.hpp"

namespace zib {

std::shared_ptr<CharacterDataManager> CharacterDataManager::s_objSingleton;

CharacterDataManager& CharacterDataManager::Instance()
{
    if (!s_objSingleton)
        s_objSingleton.reset(new CharacterDataManager());
    return *s_objSingleton;
}

std::shared_ptr<CharacterDataManager> CharacterDataManager::InstancePtr()
{
    Instance();
    return s_objSingleton;
}

TableResult CharacterDataManager::SetData(std::string_view strCSV)
{
    Log::Info("Character Data Loaded : ", strCSV);
    CSV2Class<CharacterData> reader;
    TableResult result = reader.Load(strCSV);
    if (!result)
        return result;
    m_aCharacterData = reader.TakeAll();
    return TableResult::Ok();
}

} // namespace zib
