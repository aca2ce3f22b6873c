#include "app/startup/TableLoaders.hpp"

#include "data/table/LoadData.hpp"

namespace zib {

void RegisterTableLoaders()
{
    // Each layer's loaders register through LoadData::RegisterLoader, keyed
    // by group and table id, so a second call replaces them with the same.
    // The run and screen layers bring no tables of their own yet; the check
    // names the catalogue entries still without a loader.
}

DataCheck::Report CheckGameData()
{
    RegisterTableLoaders();
    return DataCheck::Run();
}

} // namespace zib
