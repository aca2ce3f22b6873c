/*
 * Parses the mission phrase table and passes its rows to MissoinDataManager, which may build the
 * mission sets within that same call; when the parse fails, nothing is passed on.
 */
#include "data/progress/MissionStringLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/progress/MissoinDataManager.hpp"

namespace zib {

TableResult MissionStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    MissoinDataManager::Instance().SetStringData(reader.TakeAll());
    return TableResult::Ok();
}

void MissionStringLoader::DataClear() { MissoinDataManager::Instance().ClearStringData(); }

} // namespace zib
