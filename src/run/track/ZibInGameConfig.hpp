#pragma once

#include <string>
#include <string_view>

#include "data/content/InGameConfigData.hpp"
#include "data/table/DataLoader.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The run's tuning row (table CONFING). The first row of the table is the one in use for the whole process;
// a row that cannot drive a run (a value outside its column's range, InGameConfigData::Problem) rejects the
// table.
class ZibInGameConfig final : public DataLoader, public engine::Singleton<ZibInGameConfig> {
    friend class engine::Singleton<ZibInGameConfig>;

public:
    using Config = InGameConfigData;

    // A bus car's length, which the pattern rows are measured against.
    static constexpr float busCarLength = 10.5f;

    // The row in use; none before a table loaded (a run must not start then).
    static const Config* config();
    // The distance between two pattern rows: bus length / rows per bus (0 without a row).
    static float patternUnitSize();

    TableResult SetData(std::string_view strCSV) override;
    // Keeps the row: it stays in use until a new table arrives.
    void DataClear() override {}

    // Tests: use this row (or none).
    static void SetConfigForTest(const Config* row);

private:
    ZibInGameConfig() = default;

    Config m_row;
    bool m_loaded = false;
};

} // namespace zib
