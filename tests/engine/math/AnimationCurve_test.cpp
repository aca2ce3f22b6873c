#include <gtest/gtest.h>

#include <limits>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/AnimationCurve.hpp"

using namespace engine;

namespace {

// Two segments with uneven lengths and tangents, so the Hermite basis, the
// segment length scaling the tangents and the segment search all show.
AnimationCurve ThreeKeys()
{
    return AnimationCurve({Keyframe(4.0f, 5.0f, 0.0f, 0.0f), Keyframe(1.0f, 2.0f, 0.0f, 3.0f),
                           Keyframe(3.0f, -1.0f, 0.5f, 6.0f)});
}

} // namespace

TEST(AnimationCurve, EvaluatesTheHermiteSplineBetweenKeysAndClampsOutside)
{
    const AnimationCurve curve = ThreeKeys();
    // Hand-computed: h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1.
    struct Case {
        float t;
        float expected;
    };
    const Case cases[] = {
        {-5.0f, 2.0f},      // before the first key
        {1.0f, 2.0f},       // on a key
        {1.5f, 2.328125f},  // s = 0.25 of a 2 s segment
        {2.0f, 1.125f},     // s = 0.5
        {3.0f, -1.0f},      // the middle key
        {3.5f, 2.75f},      // s = 0.5 of the 1 s segment
        {4.0f, 5.0f},       // the last key
        {100.0f, 5.0f},     // after it
    };
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
    EXPECT_FLOAT_EQ(curve.duration(), 3.0f);
}

TEST(AnimationCurve, DegenerateCurvesStayFinite)
{
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    const AnimationCurve one({Keyframe(2.0f, 7.0f, 5.0f, 5.0f)});
    for (float t : {-1.0f, 2.0f, 9.0f})
        EXPECT_EQ(one.Evaluate(t), 7.0f);

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An infinite tangent holds the value up to the next key.
    const AnimationCurve stepped({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f)});
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 3.0f);
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_EQ(line.Evaluate(nan), 0.0f);
    EXPECT_EQ(line.Evaluate(-inf), 0.0f);
    EXPECT_EQ(line.Evaluate(inf), 4.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    // Flat ends: the ease curve is the smoothstep polynomial.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
}

TEST(AnimationCurve, KeepsOneKeyPerTimeAndDropsBadKeys)
{
    Application app;
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve({Keyframe(0.0f, 1.0f), Keyframe(0.0f, 9.0f), Keyframe(nan, 2.0f), Keyframe(1.0f, 3.0f)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(log.Count("dropped", LogLevel::Warning), 2);

    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), -1);
    EXPECT_EQ(curve.AddKey(nan, 5.0f), -1);
    EXPECT_EQ(curve.AddKey(0.5f, 2.0f), 1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
}
