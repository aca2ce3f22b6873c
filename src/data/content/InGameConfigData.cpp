/*
 * Describes the tuning row's columns and checks a loaded row. The header's column list is expanded
 * three times here, into fields, ranges and values, so one index means the same column in each.
 * Problem walks ranges and values in step, then compares columns with one another, and returns the
 * first fault it meets.
 */
#include "data/content/InGameConfigData.hpp"

#include <array>
#include <cmath>

#include "engine/core/StrCat.hpp"

namespace zib {

namespace {
using C = InGameConfigData;

#define ZIB_IN_GAME_CONFIG_FIELD(type, name, def, lo, hi) CsvColumn<&C::name>(#name),
constexpr CsvField kFields[] = {ZIB_IN_GAME_CONFIG_COLUMNS(ZIB_IN_GAME_CONFIG_FIELD)};
#undef ZIB_IN_GAME_CONFIG_FIELD

#define ZIB_IN_GAME_CONFIG_RANGE(type, name, def, lo, hi) C::Range{#name, lo, hi},
constexpr C::Range kRanges[] = {ZIB_IN_GAME_CONFIG_COLUMNS(ZIB_IN_GAME_CONFIG_RANGE)};
#undef ZIB_IN_GAME_CONFIG_RANGE

// A column added to or removed from the list stops the build until both counts are changed.
static_assert(std::size(kFields) == 24 && std::size(kRanges) == 24, "the tuning row has 24 columns");

// The member values in the list's order, as doubles (every int32 and float is exact in one).
std::array<double, std::size(kRanges)> Values(const C& row)
{
#define ZIB_IN_GAME_CONFIG_VALUE(type, name, def, lo, hi) static_cast<double>(row.name),
    return {ZIB_IN_GAME_CONFIG_COLUMNS(ZIB_IN_GAME_CONFIG_VALUE)};
#undef ZIB_IN_GAME_CONFIG_VALUE
}
} // namespace

std::span<const CsvField> InGameConfigData::Fields() const { return kFields; }

std::span<const InGameConfigData::Range> InGameConfigData::Ranges() { return kRanges; }

std::optional<std::string> InGameConfigData::Problem() const
{
    using engine::StrCat;
    const auto values = Values(*this);
    for (size_t i = 0; i < values.size(); ++i) {
        const Range& r = kRanges[i];
        // Tested before the range, so NaN or infinity gets this message.
        if (!std::isfinite(values[i]))
            return StrCat(r.name, " is not a number");
        if (!(values[i] >= r.min && values[i] <= r.max))
            return StrCat(r.name, " is ", values[i], "; it must be ", r.min, " to ", r.max);
    }
    // Both speeds are finite and in range by now; 14 to 14 passes, 14 to 13 is refused.
    if (finalSpeed < initSpeed)
        return StrCat("finalSpeed ", finalSpeed, " is below initSpeed ", initSpeed);
    // Equal neighbours pass: 30, 90, 90 is accepted, 30, 90, 60 is not.
    if (!(easyPatternTime <= normalPatternTime && normalPatternTime <= hardPatternTime))
        return "the difficulty times must not fall: easyPatternTime <= normalPatternTime <= hardPatternTime";
    return std::nullopt;
}

} // namespace zib
