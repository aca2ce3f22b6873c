#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Loads the product phrase table into ProductDataManager.
class ProductDataStringLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    // The phrases go with the products when their holder is cleared.
    void DataClear() override {}
};

} // namespace zib
