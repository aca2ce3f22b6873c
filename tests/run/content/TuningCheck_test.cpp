#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "data/content/InGameConfigData.hpp"
#include "data/table/CSV2Class.hpp"
#include "engine/app/Application.hpp"
#include "engine/resources/Resources.hpp"
#include "run/content/RunContentCheck.hpp"
#include "run/content/TuningCheck.hpp"

using namespace zib;

namespace {

std::vector<InGameConfigData> ShippedRows()
{
    std::optional<std::string> text = engine::Resources::LoadText("InGameData/1072829231");
    EXPECT_TRUE(text);
    CSV2Class<InGameConfigData> reader;
    EXPECT_TRUE(reader.Load(text.value_or("")));
    return reader.All();
}

ObstacleSizes ShippedSizes()
{
    std::string error;
    std::optional<ObstacleSizes> sizes = RunContentCheck::ReadObstacleSizes(&error);
    EXPECT_TRUE(sizes) << error;
    return sizes.value_or(ObstacleSizes{});
}

} // namespace

// The game's row and the tests' round-number row both fit the obstacles, with
// the figures docs/run_content.md works out by hand.
TEST(TuningCheck, ShippedRowsFitTheObstaclesAtEverySpeed)
{
    engine::Application app;
    const std::vector<InGameConfigData> rows = ShippedRows();
    ASSERT_EQ(rows.size(), 2u);
    const ObstacleSizes sizes = ShippedSizes();
    EXPECT_FLOAT_EQ(sizes.hurdleHeight, 1.0f);
    EXPECT_NEAR(sizes.barrierBottom, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(sizes.barrierTop, 3.2f);
    EXPECT_FLOAT_EQ(sizes.carHeight, 5.0f);
    EXPECT_FLOAT_EQ(sizes.wallLength, 21.0f);
    EXPECT_NEAR(sizes.rampHeight, 5.0f, 1e-3f);
    EXPECT_NEAR(sizes.rampLength, 10.5f, 1e-3f);
    for (const InGameConfigData& row : rows) {
        ReachFigures f;
        std::optional<std::string> problem = TuningCheck::Check(row, sizes, &f);
        EXPECT_FALSE(problem) << problem.value_or("");
        EXPECT_GE(f.jumpWindow, 0.3f);
        EXPECT_GE(f.rollWindow, 0.5f);
        EXPECT_LT(f.barrierJumpWindow, TuningCheck::kMinWindow);
        EXPECT_GE(f.climbHeightAtWallEnd, 5.5f);
        EXPECT_LE(f.rampAngle, 26.0f);
    }
    // The game's row: 14 to 28 units per second, a jump of 2 at gravity 48.
    EXPECT_FLOAT_EQ(rows[0].initSpeed, 14.0f);
    EXPECT_FLOAT_EQ(rows[0].finalSpeed, 28.0f);
    // The round-number row that tests select.
    EXPECT_FLOAT_EQ(rows[1].initSpeed, 10.0f);
    EXPECT_FLOAT_EQ(rows[1].finalSpeed, 20.0f);
    EXPECT_FLOAT_EQ(rows[1].speedIncreasePerDistance, 0.01f);
}

// The closed forms of docs/run_content.md, against the frame-by-frame count.
TEST(TuningCheck, WindowsAgreeWithTheWorkedArithmetic)
{
    InGameConfigData row;
    row.jumpHeight = 2.0f;
    row.gravityScale = 48.0f;
    row.rollingDuration = 0.75f;
    row.climbHeight = 6.0f;
    // Above y 0.4 (hurdle 1.0 minus the cast height 0.6) for 2 * sqrt(2 * 1.6 / 48) = 0.516 s;
    // the hurdle, the cast's reach and one frame's move take (0.5 + 0.6 + 14/60) / 14 = 0.095 s of it.
    // That is a lower bound: a late jump that comes down onto the hurdle's top is carried, and passes too.
    const float jump = TuningCheck::JumpWindow(row, 14.0f, 1.0f / 60.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_GE(jump, 0.516f - 0.095f - 0.02f);
    EXPECT_LE(jump, 0.516f);
    // A roll covers 0.75 s; the frames whose cast reaches the barrier's face span (0.6 + 14/60) / 14.
    const float roll = TuningCheck::RollWindow(row, 14.0f, 1.0f / 60.0f, 0.4f, 0.1f, 3.2f);
    EXPECT_NEAR(roll, 0.75f - (0.6f + 14.0f / 60.0f) / 14.0f, 0.03f);
    // A climb toward 6 at 5 per second: 6 * (1 - exp(-5 t)) after t = 21 / 28 s, a little more stepped.
    const float climb = TuningCheck::ClimbHeightAtWallEnd(row, 28.0f, 1.0f / 60.0f, 21.0f);
    EXPECT_GE(climb, 6.0f * (1.0f - std::exp(-5.0f * 0.75f)) - 0.01f);
    EXPECT_LE(climb, 6.0f);
}

TEST(TuningCheck, RowsThatMissAnObstacleOrBreakTheirOwnRulesAreRefused)
{
    ObstacleSizes sizes;
    sizes.hurdleHeight = 1.0f;
    sizes.hurdleDepth = 0.5f;
    sizes.barrierBottom = 0.1f;
    sizes.barrierTop = 3.2f;
    sizes.barrierDepth = 0.4f;
    sizes.wallHeight = 7.0f;
    sizes.wallLength = 21.0f;
    sizes.carHeight = 5.0f;
    sizes.rampHeight = 5.0f;
    sizes.rampLength = 10.5f;
    InGameConfigData good;
    good.initSpeed = 14, good.finalSpeed = 28, good.speedIncreasePerDistance = 0.002f, good.patternUnitCountPerBus = 4;
    good.rollingDuration = 0.75f, good.jumpHeight = 2, good.climbHeight = 6, good.shoesJumpHeight = 5;
    good.pogoJumpHeight = 8, good.jetpackJumpHeight = 9, good.gravityScale = 48, good.busShiftSpeed = 2.5f;
    good.busShiftTailSpeed = 1.5f, good.shiftingTime = 1, good.easyPatternTime = 30, good.normalPatternTime = 90;
    good.hardPatternTime = 180, good.goldPocketTime = 8, good.goldPocketCoin = 110, good.continueTime = 5;
    ASSERT_FALSE(TuningCheck::Check(good, sizes));

    struct Case {
        const char* what;
        void (*change)(InGameConfigData&, ObstacleSizes&);
        const char* expect; // a word of the message
    };
    const Case cases[] = {
        {"jump too low for the hurdle", [](InGameConfigData& r, ObstacleSizes&) { r.jumpHeight = 0.45f; }, "hurdle"},
        {"jump over the barrier", [](InGameConfigData& r, ObstacleSizes&) { r.jumpHeight = 3.5f; }, "need not be rolled"},
        {"roll too short", [](InGameConfigData& r, ObstacleSizes&) { r.rollingDuration = 0.01f; }, "roll"},
        {"climb below the roof", [](InGameConfigData& r, ObstacleSizes&) { r.climbHeight = 4.9f; }, "roof"},
        {"climb loses the wall", [](InGameConfigData& r, ObstacleSizes&) { r.climbHeight = 7.5f; }, "wall's top"},
        {"short wall at top speed", [](InGameConfigData&, ObstacleSizes& s) { s.wallLength = 5.0f; }, "roof"},
        {"ramp too steep", [](InGameConfigData&, ObstacleSizes& s) { s.rampLength = 4.0f; }, "steep"},
        {"ramp below the roof", [](InGameConfigData&, ObstacleSizes& s) { s.rampHeight = 4.0f; }, "ramp"},
        {"final below init", [](InGameConfigData& r, ObstacleSizes&) { r.finalSpeed = 10; }, "below initSpeed"},
        {"zero speed", [](InGameConfigData& r, ObstacleSizes&) { r.initSpeed = 0; }, "initSpeed"},
        {"not a number", [](InGameConfigData& r, ObstacleSizes&) { r.gravityScale = NAN; }, "gravityScale"},
        {"negative gain", [](InGameConfigData& r, ObstacleSizes&) { r.speedIncreasePerDistance = -1; }, "speedIncrease"},
        {"no rows per bus", [](InGameConfigData& r, ObstacleSizes&) { r.patternUnitCountPerBus = 0; }, "patternUnit"},
        {"times out of order", [](InGameConfigData& r, ObstacleSizes&) { r.normalPatternTime = 10; }, "difficulty"},
        {"chance above 100", [](InGameConfigData& r, ObstacleSizes&) { r.specialJumpPercent = 101; }, "specialJumpPercent"},
    };
    for (const Case& c : cases) {
        InGameConfigData row = good;
        ObstacleSizes s = sizes;
        c.change(row, s);
        std::optional<std::string> problem = TuningCheck::Check(row, s);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.expect), std::string::npos) << c.what << ": " << *problem;
    }
    // A constant speed (final equal to initial, no gain) is a valid row.
    InGameConfigData constant = good;
    constant.finalSpeed = constant.initSpeed;
    constant.speedIncreasePerDistance = 0;
    EXPECT_FALSE(TuningCheck::Check(constant, sizes));
}
