#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The mission phrase table's loader; a phrase id is "set_position" ("4_2").
class MissionStringLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
