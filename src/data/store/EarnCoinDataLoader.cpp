/*
 * Parses the earn-coin text, has the rows checked and then passes them to EarnCoinManager; a
 * failure at either step returns first and leaves the listed offers as they were.
 */
#include "data/store/EarnCoinDataLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/store/EarnCoinManager.hpp"
#include "engine/core/Log.hpp"

namespace zib {

TableResult EarnCoinDataLoader::SetData(std::string_view strCSV)
{
    Log::Info("Earn Coin Data Loaded : ", strCSV);
    CSV2Class<EarnCoinData> reader;
    TableResult result = reader.Load(strCSV);
    if (result)
        result = EarnCoinManager::CheckRows(reader);
    if (!result)
        return result;
    // The rows are taken last, since CheckRows still reads them and their line numbers.
    EarnCoinManager::Instance().SetData(reader.TakeAll());
    return TableResult::Ok();
}

void EarnCoinDataLoader::DataClear() { EarnCoinManager::Instance().DataClear(); }

} // namespace zib
