/*
 * Holds one row of tuning values, filled from a table and read through static accessors. SetData
 * parses and validates before it stores, so a rejected table leaves the earlier row in force.
 * Readers go through config(), which prefers a test row over the loaded one and gives null while
 * there is neither, so callers must check for null.
 */
#include "run/track/ZibInGameConfig.hpp"

#include "data/table/CSV2Class.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"

namespace zib {

namespace {
// Not owned: the test's row must outlive the override.
const ZibInGameConfig::Config* s_testRow = nullptr;
bool s_testOverride = false;
} // namespace

const ZibInGameConfig::Config* ZibInGameConfig::config()
{
    if (s_testOverride)
        return s_testRow;
    // Asking first lets a read before the singleton exists return null.
    if (!HasInstance())
        return nullptr;
    const ZibInGameConfig& self = Instance();
    return self.m_loaded ? &self.m_row : nullptr;
}

float ZibInGameConfig::patternUnitSize()
{
    const Config* row = config();
    // A bus length of 60 with 20 units would give 3; without a row the result is 0, which callers
    // must not divide by.
    return row && row->patternUnitCountPerBus > 0.0f ? busCarLength / row->patternUnitCountPerBus : 0.0f;
}

// Returns the first problem found, or an empty string for a usable row.
std::string ZibInGameConfig::Validate(const Config& row)
{
    const float values[] = {row.initSpeed,          row.finalSpeed,         row.speedIncreasePerDistance,
                            row.patternUnitCountPerBus, row.rollingDuration, row.jumpHeight,
                            row.climbHeight,        row.shoesJumpHeight,    row.pogoJumpHeight,
                            row.jetpackJumpHeight,  row.gravityScale,       row.busShiftSpeed,
                            row.busShiftTailSpeed,  row.shiftingTime,       row.easyPatternTime,
                            row.normalPatternTime,  row.hardPatternTime,    row.specialJumpStartCoolTime,
                            row.specialJumpCoolTime, row.goldPocketTime,    row.goldPocketPercent,
                            row.continueTime};
    // Finiteness is checked first because comparisons with NaN are false, so tests such as
    // finalSpeed < initSpeed would let it pass.
    for (float v : values)
        if (!engine::Mathf::IsFinite(v))
            return "a value is not a finite number";
    if (!(row.initSpeed > 0.0f))
        return "initSpeed must be positive";
    // Equal speeds are allowed and mean no speeding up.
    if (row.finalSpeed < row.initSpeed)
        return "finalSpeed must not be below initSpeed";
    if (row.speedIncreasePerDistance < 0.0f)
        return "speedIncreasePerDistance must not be negative";
    if (!(row.patternUnitCountPerBus > 0.0f))
        return "patternUnitCountPerBus must be positive";
    if (!(row.rollingDuration > 0.0f))
        return "rollingDuration must be positive";
    if (!(row.jumpHeight > 0.0f) || !(row.climbHeight > 0.0f) || !(row.shoesJumpHeight > 0.0f) ||
        !(row.pogoJumpHeight > 0.0f) || !(row.jetpackJumpHeight > 0.0f))
        return "jump and climb heights must be positive";
    if (!(row.gravityScale > 0.0f))
        return "gravityScale must be positive";
    // Equal times are accepted; 10, 10, 30 passes and 10, 5, 30 does not.
    if (row.easyPatternTime > row.normalPatternTime || row.normalPatternTime > row.hardPatternTime)
        return "pattern times must not decrease (easy <= normal <= hard)";
    return {};
}

TableResult ZibInGameConfig::SetData(std::string_view strCSV)
{
    CSV2Class<Config> reader;
    TableResult result = reader.Load(strCSV);
    if (!result)
        return result;
    if (reader.All().empty())
        return TableResult::Fail(0, 0, "the tuning table has no row");
    // Only the first row counts; later ones are parsed but not validated or kept.
    const Config& first = reader.All().front();
    if (std::string problem = Validate(first); !problem.empty())
        return TableResult::Fail(reader.LineOf(0), 0, "tuning row: " + problem);
    m_row = first;
    m_loaded = true;
    engine::Log::Info("In-Game Config Data Loaded : ", strCSV);
    return TableResult::Ok();
}

void ZibInGameConfig::SetConfigForTest(const Config* row)
{
    s_testRow = row;
    // Passing null ends the override, and config() returns to the loaded row.
    s_testOverride = row != nullptr;
}

} // namespace zib
