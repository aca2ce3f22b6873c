/*
 * Holds the tuning row that the run reads through config(). SetData parses and checks a table
 * before replacing the row, so a rejected table leaves the previous one in use. A test row, while
 * set, takes precedence over the loaded one.
 */
#include "run/track/ZibInGameConfig.hpp"

#include "data/table/CSV2Class.hpp"
#include "engine/core/Log.hpp"

namespace zib {

namespace {
// Not owned: the caller's row must outlive its use here.
const ZibInGameConfig::Config* s_testRow = nullptr;
bool s_testOverride = false;
} // namespace

const ZibInGameConfig::Config* ZibInGameConfig::config()
{
    if (s_testOverride)
        return s_testRow;
    if (!HasInstance())
        return nullptr;
    const ZibInGameConfig& self = Instance();
    return self.m_loaded ? &self.m_row : nullptr;
}

float ZibInGameConfig::patternUnitSize()
{
    const Config* row = config();
    // Four rows per bus give 10.5 / 4 = 2.625.
    return row && row->patternUnitCountPerBus > 0.0f ? busCarLength / row->patternUnitCountPerBus : 0.0f;
}

TableResult ZibInGameConfig::SetData(std::string_view strCSV)
{
    CSV2Class<Config> reader;
    TableResult result = reader.Load(strCSV);
    if (!result)
        return result;
    if (reader.All().empty())
        return TableResult::Fail(0, 0, "the tuning table has no row");
    const Config& first = reader.All().front();
    // The same rules as --check-data: the row's own list of ranges.
    if (std::optional<std::string> problem = first.Problem())
        return TableResult::Fail(reader.LineOf(0), 0, "tuning row: " + *problem);
    m_row = first;
    m_loaded = true;
    engine::Log::Info("In-Game Config Data Loaded : ", strCSV);
    return TableResult::Ok();
}

void ZibInGameConfig::SetConfigForTest(const Config* row)
{
    s_testRow = row;
    // Null ends the override, and config() returns to the loaded row.
    s_testOverride = row != nullptr;
}

} // namespace zib
