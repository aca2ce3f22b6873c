#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// Loads the key and value table into EtcConfigManager, refusing a table that
// lacks a key the game reads.
class EtcConfigDataLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
