/*
 * Parses and checks the whole table before handing it to EtcConfigManager, so a failed load leaves
 * the rows already held there untouched.
 */
#include "data/content/EtcConfigDataLoader.hpp"

#include "data/content/EtcConfigManager.hpp"

namespace zib {

TableResult EtcConfigDataLoader::SetData(std::string_view strCSV)
{
    CSV2Class<EtcConfigData> reader;
    TableResult result = reader.Load(strCSV);
    // The key check needs parsed rows, so it is skipped when parsing failed.
    if (result)
        result = EtcConfigManager::CheckKeys(reader);
    if (!result)
        return result;
    EtcConfigManager::Instance().SetConfigData(reader.TakeAll());
    return TableResult::Ok();
}

void EtcConfigDataLoader::DataClear() { EtcConfigManager::Instance().DataClear(); }

} // namespace zib
