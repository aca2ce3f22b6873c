/*
 * Checks how transforms behave in a hierarchy: world values derived from parents, the two ways of
 * changing parent, and the order of children. Each test makes its own Application first, builds a
 * few objects under it and reads the results back without stepping a frame, so a value refreshed
 * only by a frame update would fail here.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b)
{
    // The tolerance absorbs float rounding from the quaternion and matrix work.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, WorldValuesFollowParentsAtOnce)
{
    Application app;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalRotation(Quaternion::AngleAxis(90, Vector3::up()));
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), the quarter
    // turn about up makes it (2,0,0), and the parent's (10,0,0) gives (12,0,0).
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->forward(), Vector3::right());
    // Moving the parent is seen by the child in the same frame.
    parent->transform()->SetPosition({0, 5, 0});
    ExpectNear(child->transform()->position(), {2, 5, 0});
    ExpectNear(child->transform()->InverseTransformPoint(child->transform()->TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalValues)
{
    Application app;
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({5, 0, 0});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({1, 1, 1});
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 1});
    // Keeping the world pose rewrites the local position: (1,1,1) less the parent's (5,0,0) is
    // (-4,1,1).
    ExpectNear(b->transform()->localPosition(), {-4, 1, 1});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({1, 0, 0});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->position(), {6, 0, 0});
    // No cycles.
    a->transform()->SetParent(b->transform());
    // b is already a child of a, so the request is refused and a stays a root.
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST(Transform, SiblingOrder)
{
    Application app;
    GameObject* p = GameObject::Create("p");
    for (const char* n : {"x", "y", "z"})
        GameObject::Create(n, p->transform());
    p->transform()->Find("z")->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0)->name(), "z");
    // Moving z to the front shifts the others back: x, y, z becomes z, x, y.
    EXPECT_EQ(p->transform()->GetChild(2)->name(), "y");
    EXPECT_EQ(p->transform()->Find("y")->GetSiblingIndex(), 2);
}
