#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Loads the item name table into the items of ItemDataManager.
class ItemStringLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    // The names go with the items when their holder is cleared.
    void DataClear() override {}
};

} // namespace zib
