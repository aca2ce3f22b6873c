/*
 * Connects the table loading interface to CountryDataManager, which owns the rows.
 */
#include "data/content/CountryDataLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/CountryDataManager.hpp"

namespace zib {

TableResult CountryDataLoader::SetData(std::string_view strCSV)
{
    CSV2Class<CountryData> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    // Replaces the whole list; a table that fails to load returns earlier and leaves it alone.
    CountryDataManager::Instance().SetCountryData(reader.TakeAll());
    return TableResult::Ok();
}

void CountryDataLoader::DataClear() { CountryDataManager::Instance().DataClear(); }

} // namespace zib
