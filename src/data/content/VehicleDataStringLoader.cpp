/*
 * Parses the vehicle name table and passes its rows to the VehicleDataManager singleton, which
 * applies or holds them; a parse failure returns before the manager is touched.
 */
#include "data/content/VehicleDataStringLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/VehicleDataManager.hpp"

namespace zib {

TableResult VehicleDataStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    VehicleDataManager::Instance().ApplyDisplayString(reader.All());
    return TableResult::Ok();
}

} // namespace zib
