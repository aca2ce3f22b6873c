#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/table/CSV2ClassBase.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The run's tuning row, written once: each column's type, name (the header
// cell and the member), default (the shipped row's value) and the range a
// row must keep to drive a run, inclusive. The members, the table's columns
// and the rules of both the start-up load and --check-data come from this
// list, in table order.
//
// The ranges are what the run can play: a speed of 1 to 100 units a second,
// 1 to 16 rows per bus (rows 10.5 to 0.66 units apart; more would pile every
// row of a stage onto its first metres), heights and gravity that give a jump
// a player can see, a continue clock of 1 to 60 seconds, chances in percent.
#define ZIB_IN_GAME_CONFIG_COLUMNS(X)                      \
    X(float, initSpeed, 14.0f, 1.0f, 100.0f)               \
    X(float, finalSpeed, 28.0f, 1.0f, 100.0f)              \
    X(float, speedIncreasePerDistance, 0.002f, 0.0f, 1.0f) \
    X(float, patternUnitCountPerBus, 4.0f, 1.0f, 16.0f)    \
    X(float, rollingDuration, 0.75f, 0.05f, 5.0f)          \
    X(float, jumpHeight, 2.0f, 0.1f, 20.0f)                \
    X(float, climbHeight, 6.0f, 0.5f, 30.0f)               \
    X(float, shoesJumpHeight, 5.0f, 0.5f, 30.0f)           \
    X(float, pogoJumpHeight, 8.0f, 0.5f, 40.0f)            \
    X(float, jetpackJumpHeight, 9.0f, 0.5f, 40.0f)         \
    X(float, gravityScale, 48.0f, 1.0f, 500.0f)            \
    X(float, busShiftSpeed, 2.5f, 0.0f, 50.0f)             \
    X(float, busShiftTailSpeed, 1.5f, 0.0f, 20.0f)         \
    X(float, shiftingTime, 1.0f, 0.0f, 10.0f)              \
    X(float, easyPatternTime, 30.0f, 0.0f, 3600.0f)        \
    X(float, normalPatternTime, 90.0f, 0.0f, 3600.0f)      \
    X(float, hardPatternTime, 180.0f, 0.0f, 3600.0f)       \
    X(float, specialJumpStartCoolTime, 30.0f, 0.0f, 3600.0f) \
    X(float, specialJumpCoolTime, 30.0f, 0.0f, 3600.0f)    \
    X(int32_t, specialJumpPercent, 0, 0, 100)              \
    X(float, goldPocketTime, 8.0f, 0.0f, 60.0f)            \
    X(int32_t, goldPocketCoin, 110, 0, 10000)              \
    X(float, goldPocketPercent, 0.0f, 0.0f, 100.0f)        \
    X(float, continueTime, 5.0f, 1.0f, 60.0f)

// One row of the run's tuning table (InGameData CONFING): speeds, jump and
// climb heights, bus shifting, the challenge difficulty times, the special
// jump, the gold pocket and the continue clock. Columns by name, in table order.
class InGameConfigData : public CSV2ClassBase {
public:
    std::span<const CsvField> Fields() const override;

    // What makes the row unusable, or none: a value outside its column's
    // range (a number that is not finite included), the final speed below the
    // first (equal means a constant speed), the difficulty times out of order.
    std::optional<std::string> Problem() const;

    // A column's rule, for messages and documentation.
    struct Range {
        std::string_view name;
        double min;
        double max;
    };
    static std::span<const Range> Ranges();

#define ZIB_IN_GAME_CONFIG_MEMBER(type, name, def, lo, hi) type name = def;
    ZIB_IN_GAME_CONFIG_COLUMNS(ZIB_IN_GAME_CONFIG_MEMBER)
#undef ZIB_IN_GAME_CONFIG_MEMBER
};

} // namespace zib
