/*
 * Compares a parent and child transform with the same chain worked out by hand, for points,
 * vectors and directions, and sends each result back through its inverse. The poses pair uneven
 * scale with a quarter turn, halve a turned child, and mirror one axis. A second test flattens an
 * axis, where no true inverse exists and the result has to stay finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The chain parent * child written out by hand: scale, then rotate, then move.
Vector3 ByHand(const Pose& parent, const Pose& child, Vector3 p, bool withMoves)
{
    // For the first pair and p = (1, 0, 0), the child gives (1, 0, 0) + (1, 0, 0) = (2, 0, 0). The
    // parent doubles x to 4, turns that onto the z axis and moves it to x = 10. Without moves the
    // same p ends with length 2.
    Vector3 inChild = child.rotation * Vector3::Scale(child.scale, p) + (withMoves ? child.position : Vector3::zero());
    return parent.rotation * Vector3::Scale(parent.scale, inChild) + (withMoves ? parent.position : Vector3::zero());
}

} // namespace

TEST(TransformScale, PointsVectorsAndDirectionsUnderScaledRotatedParents)
{
    Application app;
    const Pose poses[][2] = {
        {{{10, 0, 0}, Quaternion::AngleAxis(90, Vector3::up()), {2, 3, 4}},
         {{1, 0, 0}, Quaternion::identity(), {1, 2, 1}}},
        {{{0, -3, 5}, Quaternion::Euler(30, 45, 10), {1, 1, 1}},
         {{0, 2, 0}, Quaternion::AngleAxis(-60, Vector3::right()), {0.5f, 0.5f, 0.5f}}},
        // A mirror on x below a uniform scale.
        {{{1, 2, 3}, Quaternion::AngleAxis(20, Vector3::forward()), {3, 3, 3}},
         {{0, 0, 1}, Quaternion::identity(), {-1, 1, 1}}},
    };
    const Vector3 samples[] = {{1, 0, 0}, {0, 1, 0}, {0.3f, -2, 1.5f}};
    for (const auto& pair : poses) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent->transform());
        parent->transform()->SetLocalPosition(pair[0].position);
        parent->transform()->SetLocalRotation(pair[0].rotation);
        parent->transform()->SetLocalScale(pair[0].scale);
        child->transform()->SetLocalPosition(pair[1].position);
        child->transform()->SetLocalRotation(pair[1].rotation);
        child->transform()->SetLocalScale(pair[1].scale);
        const Transform* t = child->transform();
        for (Vector3 p : samples) {
            ExpectNear(t->TransformPoint(p), ByHand(pair[0], pair[1], p, true));
            ExpectNear(t->TransformVector(p), ByHand(pair[0], pair[1], p, false));
            // A direction turns but keeps its length, whatever the scale.
            Vector3 d = t->TransformDirection(p);
            EXPECT_NEAR(d.magnitude(), p.magnitude(), 1e-4f);
            // Only the two rotations count here. Under the mirrored child, (1, 0, 0) still turns
            // to a positive x, while TransformVector flips it and makes it three units long.
            ExpectNear(d, pair[0].rotation * (pair[1].rotation * p));
            ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p);
            ExpectNear(t->InverseTransformVector(t->TransformVector(p)), p);
            ExpectNear(t->InverseTransformDirection(d), p);
        }
        Destroy(parent);
    }
}

TEST(TransformScale, ZeroScaleInvertsToZeroNotNaN)
{
    Application app;
    GameObject* flat = GameObject::Create("flat");
    flat->transform()->SetLocalScale({1, 0, 1});
    Vector3 back = flat->transform()->InverseTransformPoint({1, 2, 3});
    // Dividing by the zero y scale would give infinity, and infinity times zero gives NaN, which
    // could spread to x and z, so all three are checked.
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z));
    ExpectNear(flat->transform()->TransformPoint({1, 5, 1}), {1, 0, 1});
}
