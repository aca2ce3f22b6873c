/*
 * Parses the phrase table and passes its rows to ProductDataManager, which applies them or keeps
 * them waiting; a malformed table changes no phrase.
 */
#include "data/store/ProductDataStringLoader.hpp"

#include "data/table/CSV2Class.hpp"
#include "data/content/DisplayStringCSV.hpp"
#include "data/store/ProductDataManager.hpp"

namespace zib {

TableResult ProductDataStringLoader::SetData(std::string_view strCSV)
{
    CSV2Class<DisplayStringCSV> reader;
    if (TableResult result = reader.Load(strCSV); !result)
        return result;
    ProductDataManager::Instance().ApplyDisplayString(reader.All());
    return TableResult::Ok();
}

} // namespace zib
