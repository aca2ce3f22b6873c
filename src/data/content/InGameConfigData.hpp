#pragma once

#include <optional>
#include <span>
#include <string>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// One row of the run's tuning table (InGameData CONFING): speeds, jump and
// climb heights, bus shifting, the challenge difficulty times, the special
// jump, the gold pocket and the continue clock. Columns by name, in table order.
class InGameConfigData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    // What makes the row unusable, or none: speeds above 0 (the final one not
    // below the first; equal means a constant speed), no speed gain below 0,
    // heights, gravity, the roll and rows per bus above 0, the difficulty times
    // in order, chances within 0..100, every number finite.
    std::optional<std::string> Problem() const;

    float initSpeed = 0.0f;
    float finalSpeed = 0.0f;
    float speedIncreasePerDistance = 0.0f;
    float patternUnitCountPerBus = 0.0f;
    float rollingDuration = 0.0f;
    float jumpHeight = 0.0f;
    float climbHeight = 0.0f;
    float shoesJumpHeight = 0.0f;
    float pogoJumpHeight = 0.0f;
    float jetpackJumpHeight = 0.0f;
    float gravityScale = 0.0f;
    float busShiftSpeed = 0.0f;
    float busShiftTailSpeed = 0.0f;
    float shiftingTime = 0.0f;
    float easyPatternTime = 0.0f;
    float normalPatternTime = 0.0f;
    float hardPatternTime = 0.0f;
    float specialJumpStartCoolTime = 0.0f;
    float specialJumpCoolTime = 0.0f;
    int32_t specialJumpPercent = 0;
    float goldPocketTime = 0.0f;
    int32_t goldPocketCoin = 0;
    float goldPocketPercent = 0.0f;
    float continueTime = 0.0f;
};

} // namespace zib
