/*
 * Parses display-string rows from CSV text and hands them to the mission manager's singleton. When
 * parsing fails, the error is returned before the manager is touched.
 */
#include "data/MissionStringLoader.hpp"

#include "data/CSV2Class.hpp"
#include "data/DisplayStringCSV.hpp"
#include "data/MissoinDataManager.hpp"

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
