#include "app/startup/TableLoaders.hpp"

#include "data/table/LoadData.hpp"
#include "run/RunModule.hpp"

namespace zib {

void RegisterTableLoaders()
{
    // Each layer's loaders register through LoadData::RegisterLoader, keyed
    // by group and table id, so a second call replaces them with the same.
    RegisterRunLoaders();
}

DataCheck::Report CheckGameData()
{
    RegisterTableLoaders();
    return DataCheck::Run();
}

} // namespace zib
