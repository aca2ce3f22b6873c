/*
 * Maps the run's tuning columns to members and judges whether a parsed row is usable. Problem
 * first tests the float members one by one, then the rules that tie values together and the upper
 * limits. It stops at the first fault and returns it as text, so a row with several faults shows
 * them one at a time. A row left at its defaults fails at once, because initSpeed is 0.
 */
#include "data/content/InGameConfigData.hpp"

#include <array>
#include <cmath>

#include "engine/core/StrCat.hpp"

namespace zib {

namespace {
using C = InGameConfigData;
// The array size must follow the list: too many entries do not compile, while too few would leave
// blank fields at the end.
constexpr std::array<CsvField, 24> kFields{{
    CsvColumn<&C::initSpeed>("initSpeed"),
    CsvColumn<&C::finalSpeed>("finalSpeed"),
    CsvColumn<&C::speedIncreasePerDistance>("speedIncreasePerDistance"),
    CsvColumn<&C::patternUnitCountPerBus>("patternUnitCountPerBus"),
    CsvColumn<&C::rollingDuration>("rollingDuration"),
    CsvColumn<&C::jumpHeight>("jumpHeight"),
    CsvColumn<&C::climbHeight>("climbHeight"),
    CsvColumn<&C::shoesJumpHeight>("shoesJumpHeight"),
    CsvColumn<&C::pogoJumpHeight>("pogoJumpHeight"),
    CsvColumn<&C::jetpackJumpHeight>("jetpackJumpHeight"),
    CsvColumn<&C::gravityScale>("gravityScale"),
    CsvColumn<&C::busShiftSpeed>("busShiftSpeed"),
    CsvColumn<&C::busShiftTailSpeed>("busShiftTailSpeed"),
    CsvColumn<&C::shiftingTime>("shiftingTime"),
    CsvColumn<&C::easyPatternTime>("easyPatternTime"),
    CsvColumn<&C::normalPatternTime>("normalPatternTime"),
    CsvColumn<&C::hardPatternTime>("hardPatternTime"),
    CsvColumn<&C::specialJumpStartCoolTime>("specialJumpStartCoolTime"),
    CsvColumn<&C::specialJumpCoolTime>("specialJumpCoolTime"),
    CsvColumn<&C::specialJumpPercent>("specialJumpPercent"),
    CsvColumn<&C::goldPocketTime>("goldPocketTime"),
    CsvColumn<&C::goldPocketCoin>("goldPocketCoin"),
    CsvColumn<&C::goldPocketPercent>("goldPocketPercent"),
    CsvColumn<&C::continueTime>("continueTime"),
}};
} // namespace

std::span<const CsvField> InGameConfigData::Fields() const { return kFields; }

std::optional<std::string> InGameConfigData::Problem() const
{
    using engine::StrCat;
    // Holds the float members only; the two integer columns, specialJumpPercent and
    // goldPocketCoin, are checked on their own below. A new float column needs a line here to be
    // checked.
    const struct {
        const char* name;
        float value;
        bool positive; // else at least 0
    } numbers[] = {
        {"initSpeed", initSpeed, true},
        {"finalSpeed", finalSpeed, true},
        {"speedIncreasePerDistance", speedIncreasePerDistance, false},
        {"patternUnitCountPerBus", patternUnitCountPerBus, true},
        {"rollingDuration", rollingDuration, true},
        {"jumpHeight", jumpHeight, true},
        {"climbHeight", climbHeight, true},
        {"shoesJumpHeight", shoesJumpHeight, true},
        {"pogoJumpHeight", pogoJumpHeight, true},
        {"jetpackJumpHeight", jetpackJumpHeight, true},
        {"gravityScale", gravityScale, true},
        {"busShiftSpeed", busShiftSpeed, false},
        {"busShiftTailSpeed", busShiftTailSpeed, false},
        {"shiftingTime", shiftingTime, false},
        {"easyPatternTime", easyPatternTime, false},
        {"normalPatternTime", normalPatternTime, false},
        {"hardPatternTime", hardPatternTime, false},
        {"specialJumpStartCoolTime", specialJumpStartCoolTime, false},
        {"specialJumpCoolTime", specialJumpCoolTime, false},
        {"goldPocketTime", goldPocketTime, false},
        {"goldPocketPercent", goldPocketPercent, false},
        {"continueTime", continueTime, true},
    };
    for (const auto& n : numbers) {
        // Comes before the range test because positive infinity would pass it. It also means the
        // comparisons after the loop work on finite floats.
        if (!std::isfinite(n.value))
            return StrCat(n.name, " is not a number");
        // With the flag set, 0 is refused; without it, 0 passes and -0.5 is refused.
        if (n.positive ? !(n.value > 0.0f) : !(n.value >= 0.0f))
            return StrCat(n.name, " is ", n.value, "; it must be ", n.positive ? "above 0" : "0 or more");
    }
    // Equal speeds pass: 10 and 10 is accepted, 10 and 9 is not.
    if (finalSpeed < initSpeed)
        return StrCat("finalSpeed ", finalSpeed, " is below initSpeed ", initSpeed);
    // Equal neighbours are allowed, so 30, 60, 60 passes while 30, 60, 50 fails on the second
    // comparison.
    if (!(easyPatternTime <= normalPatternTime && normalPatternTime <= hardPatternTime))
        return "the difficulty times must not fall: easyPatternTime <= normalPatternTime <= hardPatternTime";
    if (specialJumpPercent < 0 || specialJumpPercent > 100)
        return StrCat("specialJumpPercent ", specialJumpPercent, " is outside 0..100");
    if (goldPocketCoin < 0)
        return StrCat("goldPocketCoin ", goldPocketCoin, " is below 0");
    // Only the upper end is left to test, since the loop has already refused a negative chance;
    // exactly 100 is accepted.
    if (goldPocketPercent > 100.0f)
        return StrCat("goldPocketPercent ", goldPocketPercent, " is above 100");
    return std::nullopt;
}

} // namespace zib
