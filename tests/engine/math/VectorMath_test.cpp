#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr float kS45 = 0.70710678f;

} // namespace

TEST(VectorSlerp, TurnsByTheAngleAndBlendsTheLength)
{
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    const Case cases[] = {
        {Vector3::right(), Vector3::forward(), 0.5f, {kS45, 0, kS45}},
        {Vector3::right() * 2, Vector3::forward() * 4, 0.5f, Vector3(kS45, 0, kS45) * 3},
        {Vector3::right() * 2, Vector3::forward() * 4, 0.0f, Vector3::right() * 2},
        {Vector3::right() * 2, Vector3::forward() * 4, 1.0f, Vector3::forward() * 4},
        {Vector3::right(), Vector3::forward(), 3.0f, Vector3::forward()}, // clamped
        {Vector3::up(), Vector3::up() * 3, 0.5f, Vector3::up() * 2},      // same direction
        {Vector3::zero(), Vector3::up() * 2, 0.25f, Vector3::up() * 0.5f}, // no direction: a lerp
    };
    for (const Case& c : cases)
        ExpectNear(Vector3::Slerp(c.a, c.b, c.t), c.expected);

    // Past the ends the unclamped form keeps turning: right to forward twice over.
    ExpectNear(Vector3::SlerpUnclamped(Vector3::right(), Vector3::forward(), 2.0f), Vector3::left());
    ExpectNear(Vector3::SlerpUnclamped(Vector3::right(), Vector3::forward(), -1.0f), Vector3::back());
    // Opposite vectors: some half turn, still unit length and perpendicular halfway.
    Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0.0f, 1e-5f);
}

TEST(VectorSlerp, AngleIsLinearInTForRandomPairs)
{
    SeededRandom source(17);
    Random rng(source);
    for (int i = 0; i < 200; ++i) {
        Vector3 a(rng.FloatInclusive(-3, 3), rng.FloatInclusive(-3, 3), rng.FloatInclusive(-3, 3));
        Vector3 b(rng.FloatInclusive(-3, 3), rng.FloatInclusive(-3, 3), rng.FloatInclusive(-3, 3));
        if (a.magnitude() < 0.1f || b.magnitude() < 0.1f || Vector3::Angle(a, b) > 179.0f)
            continue;
        float t = rng.Value01();
        Vector3 r = Vector3::Slerp(a, b, t);
        ASSERT_TRUE(Finite(r));
        EXPECT_NEAR(Vector3::Angle(a, r), t * Vector3::Angle(a, b), 0.05f);
        EXPECT_NEAR(r.magnitude(), a.magnitude() + (b.magnitude() - a.magnitude()) * t, 1e-4f);
        // It stays in the plane of a and b.
        EXPECT_NEAR(Vector3::Dot(r, Vector3::Cross(a, b).normalized()), 0.0f, 1e-4f);
    }
}

TEST(OrthoNormalize, MakesAnOrthonormalFrameInOrder)
{
    struct Case {
        Vector3 normal, tangent;
        Vector3 expectNormal, expectTangent;
    };
    const Case cases[] = {
        {{0, 2, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0}},
        {{0, 0, 5}, {3, 0, -7}, {0, 0, 1}, {1, 0, 0}},
        {{1, 1, 0}, {0, 0, 2}, {kS45, kS45, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Vector3 n = c.normal, t = c.tangent;
        Vector3::OrthoNormalize(n, t);
        ExpectNear(n, c.expectNormal);
        ExpectNear(t, c.expectTangent);
    }
    // A tangent along the normal is replaced by some perpendicular axis.
    Vector3 n(0, 3, 0), t(0, -1, 0);
    Vector3::OrthoNormalize(n, t);
    EXPECT_NEAR(t.magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(Vector3::Dot(n, t), 0.0f, 1e-6f);
    // A zero normal stays zero; nothing becomes NaN.
    Vector3 zn, zt(0, 0, 4);
    Vector3::OrthoNormalize(zn, zt);
    EXPECT_EQ(zn, Vector3::zero());
    ExpectNear(zt, Vector3::forward());

    Vector3 a(0, 0, 3), b(1, 0, 1), c(1, 1, 1);
    Vector3::OrthoNormalize(a, b, c);
    ExpectNear(a, Vector3::forward());
    ExpectNear(b, Vector3::right());
    ExpectNear(c, Vector3::up());
    // A binormal in the plane of the other two becomes their cross product.
    Vector3 p(0, 1, 0), q(0, 0, 1), r(0, 2, 3);
    Vector3::OrthoNormalize(p, q, r);
    ExpectNear(r, Vector3::Cross(p, q));
}

TEST(Bounds, TransformedBoxesAndRays)
{
    Bounds unit(Vector3::zero(), Vector3::one() * 2.0f);
    // A 90 degree turn about y with scale (2, 1, 3) and a move: extents swap x and z.
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::AngleAxis(90, Vector3::up()), {2, 1, 3});
    Bounds moved = unit.Transformed(m);
    ExpectNear(moved.center, {10, 0, 0});
    ExpectNear(moved.extents, {3, 1, 2});

    struct Case {
        Vector3 origin, dir;
        bool hits;
        float distance;
    };
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4.0f},
        {{0, 0, 0}, {0, 1, 0}, true, 0.0f},    // starts inside
        {{-5, 1, 0}, {1, 0, 0}, true, 4.0f},   // along the top face
        {{-5, 1.01f, 0}, {1, 0, 0}, false, 0}, // just above it
        {{-5, 0, 0}, {-1, 0, 0}, false, 0},    // pointing away
    };
    for (const Case& c : cases) {
        float d = -1.0f;
        EXPECT_EQ(unit.IntersectRay(Ray(c.origin, c.dir), d), c.hits);
        if (c.hits) {
            EXPECT_NEAR(d, c.distance, 1e-5f);
        }
    }
}
