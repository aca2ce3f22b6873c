#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Loads the country table into CountryDataManager.
class CountryDataLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
