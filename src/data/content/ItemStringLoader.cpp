/*
 * Parses the item name table and passes its rows to ItemDataManager. The items must be loaded
 * first, since names arriving before them are dropped.
 */
#include "data/content/ItemStringLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/content/ItemDataManager.hpp"

namespace zib {

TableResult ItemStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    ItemDataManager::Instance().ApplyDisplayString(reader.All());
    return TableResult::Ok();
}

} // namespace zib
