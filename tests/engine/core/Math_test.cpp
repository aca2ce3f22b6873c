/*
 * Pins down the conventions and edge cases of the vector, quaternion, matrix and scalar helpers.
 * Results that pass through several float operations are compared within a tolerance, while fixed
 * fallbacks such as a zero angle are compared exactly. Rotations are mostly checked by their
 * effect on a known axis, so a wrong handedness shows up as a wrong direction. The last test walks
 * inputs towards the point where a cross product or projection leaves almost nothing to normalise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Quaternion.hpp"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Rejects infinities as well as NaN, so a division by zero fails the check in either form.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

TEST(Math, LeftHandedAxes)
{
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    // A positive turn about y swings forward toward right.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    // A positive turn about x tips forward down, not up; pitch signs depend on this.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::forward(), Vector3::down());
}

TEST(Math, DegenerateInputNeverGivesNaN)
{
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::zero()), 0.0f);
    EXPECT_TRUE(Finite(Quaternion::LookRotation(Vector3::zero()) * Vector3::forward()));
    // Looking straight along the up hint leaves no sideways axis to derive, since the cross
    // product of the two is zero.
    EXPECT_TRUE(Finite(Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward()));
    // The range 2 to 2 has zero width, so the usual (5 - 2) / (2 - 2) has to be caught.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_TRUE(Finite(Vector3::Lerp(Vector3::one(), Vector3::one(), 0.5f)));
    // A zero scale has determinant 0 and no true inverse; the result need only be finite.
    EXPECT_TRUE(Finite(Matrix4x4::Scale(Vector3::zero()).inverse().MultiplyPoint3x4(Vector3::one())));
    EXPECT_TRUE(Finite(Vector3::Project(Vector3::one(), Vector3::zero())));
}

TEST(Math, LookRotationAndEulerRoundTrip)
{
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-0.3f, 0.2f, 0.9f}, {0, -1, 0.01f}};
    for (Vector3 d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        // Near the vertical the up side is not well defined, so it is not checked there. Of these
        // directions only the last, with y about -0.99995, is skipped.
        if (std::fabs(d.normalized().y) < 0.99f) {
            EXPECT_GT((q * Vector3::up()).y, 0.0f);
        }
    }
    const Vector3 eulers[] = {{10, 20, 30}, {80, 0, 0}, {0, 270, 45}, {350, 10, 5}};
    for (Vector3 e : eulers) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares the rotations and not the angles, because different triples can describe the
        // same turn: 350 and -10 degrees are equal.
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, MatricesInvertAndTransform)
{
    // Uneven scale together with rotation means the inverse can't be had by transposing the upper
    // 3x3 part.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, 70), {2, 3, 0.5f});
    Vector3 p(0.3f, -4, 5);
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    Matrix4x4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(id.Get(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
}

TEST(Math, ScalarRules)
{
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2); // half to even
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    // Out-of-range values stop at the int limits; a plain cast of 1e20 would be undefined
    // behaviour.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would
    // give a wider type.
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), -2147483647 - 1);
    // The short way round crosses 360: 20 degrees forward, not 340 back.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
}

// Directions a hair from parallel or opposite: every normalising result must
// still be unit length (and perpendicular where it is meant to be).
TEST(Vector3Robustness, SlerpAndOrthoNormalizeStayUnitNearParallel)
{
    // Zero gives the exactly parallel or opposite case; the next steps lie around float precision
    // at 1, where rounding can swamp the offset.
    const float tiny[] = {0.0f, 1e-7f, 3e-7f, 1e-6f, 4e-6f, 1e-5f, 3e-5f};
    const Vector3 bases[] = {Vector3::right(), Vector3(0.3f, -0.8f, 0.52f).normalized(), Vector3(1, 1, 1).normalized()};
    for (const Vector3& n : bases) {
        // A unit vector perpendicular to n. The fixed vector is parallel to none of the bases, so
        // this cross product is never zero.
        Vector3 side = Vector3::Cross(n, Vector3(0.1f, 0.7f, -0.2f)).normalized();
        for (float e : tiny) {
            SCOPED_TRACE(e);
            // Nearly opposite: a half turn through any plane is a unit vector.
            for (float t : {0.25f, 0.5f, 0.9f}) {
                Vector3 s = Vector3::Slerp(n, -n + side * e, t);
                EXPECT_NEAR(s.magnitude(), 1.0f, 1e-4f) << t;
            }
            // Nearly parallel tangent.
            Vector3 normal = n, tangent = n * 2.0f + side * e;
            // Taking out the part along n leaves only side * e, and nothing at all when e is 0, so
            // a perpendicular has to be found some other way.
            Vector3::OrthoNormalize(normal, tangent);
            EXPECT_NEAR(tangent.magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(Vector3::Dot(normal, tangent), 0.0f, 1e-5f);
            Vector3 n3 = n, t3 = side, b3 = n + side * e;
            // b3 lies in the plane of n3 and t3 for every e, so removing both parts leaves only
            // rounding noise to normalise.
            Vector3::OrthoNormalize(n3, t3, b3);
            EXPECT_NEAR(b3.magnitude(), 1.0f, 1e-5f);
            EXPECT_NEAR(Vector3::Dot(b3, n3), 0.0f, 1e-5f);
            EXPECT_NEAR(Vector3::Dot(b3, t3), 0.0f, 1e-5f);
        }
    }
}
