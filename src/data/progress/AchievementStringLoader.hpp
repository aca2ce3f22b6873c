#pragma once

#include "data/table/DataLoader.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The achievement phrase table's loader: "r" is the title of row r, "rs"
// its tier text with the goal as {0}.
class AchievementStringLoader final : public DataLoader {
public:
    TableResult SetData(std::string_view strCSV) override;
    void DataClear() override;
};

} // namespace zib
