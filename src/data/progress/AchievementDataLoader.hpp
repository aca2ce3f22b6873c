#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The achievement table's loader: checks every row, then hands the rows to
// the achievement builder.
class AchievementDataLoader final : public DataLoader {
public:
    // Refuses an unknown event type, a count that is not a whole number, a
    // row without tiers, or reward counts that do not match the tiers one to one.
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
