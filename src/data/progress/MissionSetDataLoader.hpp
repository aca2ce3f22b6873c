#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The mission-set table's loader. Sets are numbered by their rows, so a
// SetIndex must equal its row's position (0, 1, 2, ... without gaps).
class MissionSetDataLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
