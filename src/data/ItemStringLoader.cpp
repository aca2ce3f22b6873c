/*
 * Reads display strings from CSV text and has ItemDataManager apply them.
 */
#include "data/ItemStringLoader.hpp"

#include "data/CSV2Class.hpp"
#include "data/DisplayStringCSV.hpp"
#include "data/ItemDataManager.hpp"

namespace zib {

TableResult ItemStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    // On a failed read no names are applied.
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    ItemDataManager::Instance().ApplyDisplayString(reader.All());
    return TableResult::Ok();
}

} // namespace zib
