#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Loads the vehicle name table into VehicleDataManager.
class VehicleDataStringLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    // The names go with the vehicles when their holder is cleared.
    void DataClear() override {}
};

} // namespace zib
