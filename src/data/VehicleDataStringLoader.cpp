/*
 * Parses display strings from CSV text and applies them to the vehicle manager; a parse error
 * returns first, leaving that manager untouched.
 */
#include "data/VehicleDataStringLoader.hpp"

#include "data/CSV2Class.hpp"
#include "data/DisplayStringCSV.hpp"
#include "data/VehicleDataManager.hpp"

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
