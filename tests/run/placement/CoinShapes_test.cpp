/*
 * Pins down where coins go for the straight line, the jump arc, roof and bench rows, the jetpack
 * trail and the spring sheet, and what a bonus set may hold. The shape calls fill a vector the
 * caller passes in, and the tests reuse one vector across calls, so leftovers from an earlier
 * shape would show. The trail keeps state: asking for a segment moves its lane and start on, so a
 * test has to read both before the call. Random cases run on fixed seeds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "run/placement/CoinShapes.hpp"

using namespace zib;
using namespace engine;

namespace {

std::vector<float> Zs(const std::vector<Vector3>& coins)
{
    std::vector<float> z;
    for (const Vector3& c : coins)
        z.push_back(c.z);
    return z;
}

} // namespace

// Coins start at the given z and go on every 2.5 while they lie before start plus half the jump
// length. With length 5 the end is 102.5, so the second coin, exactly on it, is left out. Zero,
// negative and NaN lengths give no coins.
TEST(CoinShapes, LineCoversHalfAJumpEveryTwoAndAHalf)
{
    struct Case {
        float jumpLength;
        std::vector<float> z;
    };
    const Case cases[] = {
        {20.0f, {100.0f, 102.5f, 105.0f, 107.5f}}, // 107.5 < 110, 110 is not
        {5.0f, {100.0f}},
        {0.0f, {}},
        {-3.0f, {}},
        {NAN, {}},
    };
    std::vector<Vector3> out;
    for (const Case& c : cases) {
        CoinShapes::Line({1.0f, 1.0f, 100.0f}, c.jumpLength, out);
        EXPECT_EQ(Zs(out), c.z) << "jump length " << c.jumpLength;
        for (const Vector3& coin : out) {
            EXPECT_EQ(coin.x, 1.0f);
            EXPECT_EQ(coin.y, 1.0f);
        }
    }
}

TEST(CoinShapes, ArcFollowsTheParabolaFromStartToApex)
{
    // Jump length 20: an arc 6 long (half 3), coins at 0, 1.5, 3, 4.5.
    std::vector<Vector3> out;
    const float h = 2.0f;
    Vector3 end = CoinShapes::Arc({-1.0f, 1.0f, 50.0f}, 20.0f, h, out);
    ASSERT_EQ(out.size(), 4u);
    // Height above the start is h * (1 - ((d - 3) / 3)^2) at distance d: 0, 0.75h, h and 0.75h
    // again for d = 0, 1.5, 3 and 4.5.
    const float expectY[] = {1.0f, 1.0f + 0.75f * h, 1.0f + h, 1.0f + 0.75f * h};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i].z, 50.0f + 1.5f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(out[i].y, expectY[i]);
        EXPECT_EQ(out[i].x, -1.0f);
    }
    EXPECT_FLOAT_EQ(end.z, 56.0f);
    // The returned point mixes two sources: z is the arc's end at 50 + 6, while y is that of the
    // last coin, 2.5, and not the 1.0 the parabola has come back to there.
    EXPECT_FLOAT_EQ(end.y, out.back().y);
    EXPECT_EQ(end.x, -1.0f);
}

TEST(CoinShapes, ArcWithoutLengthKeepsTheStart)
{
    std::vector<Vector3> out{{9, 9, 9}};
    for (float length : {0.0f, -10.0f, NAN, INFINITY}) {
        Vector3 end = CoinShapes::Arc({0.0f, 5.0f, 10.0f}, length, 2.0f, out);
        EXPECT_TRUE(out.size() <= size_t(CoinShapes::kMaxCoinsPerShape)) << length;
        // Written as a negation so that NaN lands here together with 0 and -10. Infinity skips
        // this block and needs just the cap and finite coordinates.
        if (!(length > 0.0f)) {
            EXPECT_TRUE(out.empty()) << length;
            EXPECT_EQ(end.y, 5.0f);
            EXPECT_EQ(end.z, 10.0f);
        }
        for (const Vector3& c : out)
            EXPECT_TRUE(std::isfinite(c.y) && std::isfinite(c.z));
    }
}

TEST(CoinShapes, HugeJumpLengthIsBounded)
{
    std::vector<Vector3> out;
    // Half of 1e9 at 2.5 apart would be 200 million coins, so the count must come from the cap.
    CoinShapes::Line({0, 1, 0}, 1.0e9f, out);
    EXPECT_EQ(out.size(), size_t(CoinShapes::kMaxCoinsPerShape));
    CoinShapes::Arc({0, 1, 0}, 1.0e9f, 2.0f, out);
    EXPECT_EQ(out.size(), size_t(CoinShapes::kMaxCoinsPerShape));
}

TEST(CoinShapes, RoofAndBenchCoins)
{
    std::vector<Vector3> out;
    CoinShapes::RoofCoins(false, out);
    ASSERT_EQ(out.size(), 4u);
    const float b[] = {4.0f, 1.6f, -0.8f, -3.2f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[i].z, b[i], 1e-5f);
        EXPECT_EQ(out[i].y, 5.0f);
    }
    // The flag mirrors the row: it starts at -4 and rises by 2.4 to 3.2, where false starts at 4
    // and falls by 2.4 to -3.2.
    CoinShapes::RoofCoins(true, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[0].z, -4.0f, 1e-5f);
    EXPECT_NEAR(out[3].z, 3.2f, 1e-5f);

    CoinShapes::BenchCoins(out);
    EXPECT_EQ(Zs(out), (std::vector<float>{-3.0f, 0.0f, 3.0f}));
    for (const Vector3& c : out)
        EXPECT_EQ(c.y, 3.0f);
}

TEST(CoinShapes, JetpackEndingZ)
{
    EXPECT_FLOAT_EQ(CoinShapes::JetpackEndingZ(100.0f, 20.0f, 3.0f), 160.0f);
    // A runner that does not move yet: 40 units a second.
    EXPECT_FLOAT_EQ(CoinShapes::JetpackEndingZ(100.0f, 0.0f, 3.0f), 220.0f);
    EXPECT_FLOAT_EQ(CoinShapes::JetpackEndingZ(100.0f, 20.0f, 0.0f), 100.0f);
    EXPECT_FLOAT_EQ(CoinShapes::JetpackEndingZ(100.0f, INFINITY, 1.0f), 100.0f);
}

TEST(CoinShapes, JetpackTrailEndingTooCloseGivesNoCoins)
{
    SeededRandom source(3);
    Random rng(source);
    CoinShapes::JetpackTrail trail(0.0f, 0, 9.0f);
    std::vector<Vector3> out;
    // The first segment begins 50 past the trail's start. It needs an ending strictly beyond that,
    // so 50 against 50 is refused just like 49.
    EXPECT_FALSE(trail.NextSegment(49.0f, rng, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(trail.NextSegment(50.0f, rng, out));
}

TEST(CoinShapes, JetpackTrailZigzags)
{
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeededRandom source(seed);
        Random rng(source);
        int firstLane = static_cast<int>(seed % 3) - 1;
        CoinShapes::JetpackTrail trail(100.0f, firstLane, 9.0f);
        std::vector<Vector3> out;
        const float ending = 400.0f;
        float expectStart = 150.0f;
        // Equal to the trail's own lane at first, so the opening segment has no sideways step;
        // later a change from 0 to 1 puts the first coin at 0.5.
        int prevLane = firstLane;
        int segments = 0;
        float lastZ = 0.0f;
        while (true) {
            int lane = trail.lane();
            float start = trail.segmentStart();
            if (!trail.NextSegment(ending, rng, out))
                break;
            ++segments;
            ASSERT_FLOAT_EQ(start, expectStart);
            float length = trail.segmentStart() - start;
            ASSERT_TRUE(length == 24.0f || length == 36.0f || length == 48.0f) << length;
            expectStart += length;
            ASSERT_FALSE(out.empty());
            // The diagonal step, then the segment's lane, every 3 units, before the end.
            EXPECT_FLOAT_EQ(out[0].x, (static_cast<float>(prevLane) + static_cast<float>(lane)) * 0.5f);
            for (size_t i = 0; i < out.size(); ++i) {
                EXPECT_FLOAT_EQ(out[i].z, start + 3.0f * static_cast<float>(i));
                EXPECT_LT(out[i].z, ending);
                EXPECT_EQ(out[i].y, 9.0f);
                if (i > 0) {
                    EXPECT_EQ(out[i].x, static_cast<float>(lane));
                }
            }
            lastZ = out.back().z;
            // Outer lanes turn inward; the middle goes either way.
            if (lane != 0) {
                EXPECT_EQ(trail.lane(), 0);
            } else {
                EXPECT_EQ(std::abs(trail.lane()), 1);
            }
            prevLane = lane;
        }
        // Even at 48 each, five segments cover 240 of the 250 units from 150 to 400, so the draws
        // cannot take the count below this.
        EXPECT_GE(segments, 5);
        // Starts and lengths are multiples of 3, so the coins share one grid from 150 and the last
        // before 400 is at 399.
        EXPECT_GT(lastZ, ending - 3.0f - 1e-3f);
    }
}

TEST(CoinShapes, SpringSheetStops)
{
    using S = CoinShapes::SpringSheetStep;
    struct Case {
        float ahead;
        bool pogo;
        bool ended;
        S step;
    };
    // The limit is exclusive at 1000, and NaN stops as well, so a broken distance cannot keep the
    // sheet going.
    const Case cases[] = {
        {10.0f, true, false, S::CoinRow},
        {10.0f, true, true, S::BonusSetThenStop},
        // The runner left the pogo (refused in the jetpack, cancelled): no endless sheet.
        {13.0f, false, false, S::Stop},
        {13.0f, false, true, S::Stop},
        {999.0f, true, false, S::CoinRow},
        {1000.0f, true, false, S::Stop},
        {NAN, true, false, S::Stop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoinShapes::NextSpringSheetStep(c.ahead, c.pogo, c.ended), c.step) << c.ahead << " " << c.pogo;
}

TEST(CoinShapes, BonusItemSetNeverRepeatsAKind)
{
    const std::set<std::string> kinds{"Jetpack", "Magnet", "Shoes", "BigCoin", "DoubleScore", "Coin"};
    int lanesFilled = 0;
    // With three lanes a round this gives 6000 samples; the spread of a 30 % share is then about
    // 0.006, well inside the 0.03 allowed below.
    const int rounds = 2000;
    for (int seed = 1; seed <= rounds; ++seed) {
        SeededRandom source(static_cast<uint64_t>(seed));
        Random rng(source);
        auto lanes = CoinShapes::PickBonusItemSet(rng);
        std::set<std::string_view> seen;
        for (std::string_view lane : lanes) {
            if (lane.empty())
                continue;
            ++lanesFilled;
            EXPECT_TRUE(kinds.count(std::string(lane))) << lane;
            if (lane != "Coin") {
                EXPECT_TRUE(seen.insert(lane).second) << lane << " twice";
            }
        }
    }
    // About 30 % of the lanes.
    EXPECT_NEAR(static_cast<double>(lanesFilled) / (3.0 * rounds), 0.3, 0.03);
}
