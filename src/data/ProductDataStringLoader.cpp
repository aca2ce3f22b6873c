/*
 * Parses display strings from CSV text and applies them to the product manager; a parse error
 * returns first, leaving that manager untouched.
 */
#include "data/ProductDataStringLoader.hpp"

#include "data/CSV2Class.hpp"
#include "data/DisplayStringCSV.hpp"
#include "data/ProductDataManager.hpp"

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
