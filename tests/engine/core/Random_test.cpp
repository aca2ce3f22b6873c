/*
 * Checks that seeded generators repeat their sequence, that ranges keep to their ends, and that
 * points drawn in the unit sphere are spread evenly. Seeds are fixed, so the statistical checks
 * give the same result on each run.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.hpp"

using namespace engine;

TEST(Random, SameSeedSameSequenceAndRangesKeepTheirEnds)
{
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // The |= does not short-circuit, so c advances every round and stays in step with a and b.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);

    SeededRandom src(7);
    Random r(src);
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i) {
        int e = r.IntExclusive(0, 3);
        int n = r.IntInclusive(-1, 1);
        ASSERT_GE(e, 0);
        ASSERT_LT(e, 3);
        ASSERT_GE(n, -1);
        ASSERT_LE(n, 1);
        ++seen[n];
        float f = r.FloatInclusive(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_EQ(seen.size(), 3u); // both ends of an inclusive range come up
    // Empty and reversed ranges give the lower end instead of misbehaving.
    EXPECT_EQ(r.IntExclusive(5, 5), 5);
    // For a reversed range the first argument is returned, 5 here, not the smaller one.
    EXPECT_EQ(r.IntInclusive(5, 2), 5);
    EXPECT_EQ(r.FloatInclusive(1.0f, 1.0f), 1.0f);
    // The full 32-bit span does not overflow.
    int wide = r.IntInclusive(INT32_MIN, INT32_MAX);
    (void)wide;
}

TEST(Random, InsideUnitSphereFillsTheBallEvenly)
{
    SeededRandom src(11);
    Random rng(src);
    const int n = 20000;
    int inner = 0, octant[8] = {};
    for (int i = 0; i < n; ++i) {
        Vector3 p = rng.InsideUnitSphere();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        // Drawing the radius uniformly would put half the points in here instead.
        inner += p.sqrMagnitude() <= 0.25f ? 1 : 0; // radius 1/2: an eighth of the volume
        // Packs the three signs into an index from 0 to 7: x and z positive with y negative gives
        // 1 | 0 | 4 = 5.
        ++octant[(p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2];
    }
    // With 20000 points the share has a standard deviation of about 0.0023, so 0.01 leaves room
    // for chance but not for a skewed spread.
    EXPECT_NEAR(static_cast<double>(inner) / n, 0.125, 0.01);
    for (int k : octant)
        EXPECT_NEAR(static_cast<double>(k) / n, 0.125, 0.015);
    SeededRandom again(11);
    Random rng2(again);
    Vector3 first = rng2.InsideUnitSphere();
    SeededRandom third(11);
    Random rng3(third);
    EXPECT_EQ(rng3.InsideUnitSphere().x, first.x);
}
