/*
 * Hands a phrase table to DisplayStringManager together with the category this loader was built
 * with.
 */
#include "data/content/DisplayStringDataLoader.hpp"

#include "data/content/DisplayStringManager.hpp"

namespace zib {

TableResult DisplayStringDataLoader::SetData(std::string_view strCSV)
{
    return DisplayStringManager::Instance().SetDataFromCSVString(CategoryType, strCSV);
}

} // namespace zib
