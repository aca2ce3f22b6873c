/*
 * Reads display strings from CSV text and hands the rows over to AchievementDataManager, keeping
 * none itself.
 */
#include "data/AchievementStringLoader.hpp"

#include "data/AchievementDataManager.hpp"
#include "data/CSV2Class.hpp"
#include "data/DisplayStringCSV.hpp"

namespace zib {

TableResult AchievementStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    // A failed read returns before the manager is touched, so its earlier strings stay.
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    AchievementDataManager::Instance().SetStringData(reader.TakeAll());
    return TableResult::Ok();
}

void AchievementStringLoader::DataClear() { AchievementDataManager::Instance().ClearStringData(); }

} // namespace zib
