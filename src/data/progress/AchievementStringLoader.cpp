/*
 * Reads the phrase table and hands its rows to the achievement data manager, which may build the
 * achievements within that call; if the reader refuses the table, its result is returned and the
 * manager is not touched.
 */
#include "data/progress/AchievementStringLoader.hpp"

#include "data/progress/AchievementDataManager.hpp"
#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"

namespace zib {

TableResult AchievementStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    AchievementDataManager::Instance().SetStringData(reader.TakeAll());
    return TableResult::Ok();
}

void AchievementStringLoader::DataClear() { AchievementDataManager::Instance().ClearStringData(); }

} // namespace zib
