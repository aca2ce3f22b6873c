#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The daily reward table's loader; hands the rows to the daily word mission.
class DailyMissionRewardLoader final : public DataLoader {
public:
    // Refuses a reward item that is not an item name or number.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
