#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/PhysicsWorld.hpp"

#include <limits>

using namespace engine;
using namespace physics_test;

TEST(Colliders, RotationAndScaleOfTheObjectApply)
{
    // Turned a quarter about y, the object's z (scaled by 3) lies along world
    // x: every kind now reaches x = -3. For the sphere the largest scale sets
    // the radius; for the capsule the cross-axis scale grows its radius to 3,
    // leaving a sphere.
    for (Kind kind : kAllKinds) {
        Application app;
        MakeCollider(kind, {}, Quaternion::AngleAxis(90, Vector3::up()), {1, 1, 3});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit)) << KindName(kind);
        EXPECT_NEAR(hit.distance, 2.0f, 1e-4f) << KindName(kind);
        ExpectNear(hit.normal, {-1, 0, 0}, 1e-4f, KindName(kind));
        ASSERT_TRUE(Physics::SphereCast({-5, 0, 0}, 0.5f, {1, 0, 0}, hit)) << KindName(kind);
        EXPECT_NEAR(hit.distance, 1.5f, 1e-4f) << KindName(kind);
        std::array<Ref<Collider>, 1> found;
        EXPECT_EQ(Physics::OverlapSphere({-3.4f, 0, 0}, 0.5f, found), 1) << KindName(kind);
    }
    // Under a scaled parent the child's scale multiplies in.
    Application app;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    Collider* box = MakeCollider(Kind::Box, {}, Quaternion::identity(), {1, 0.5f, 1});
    box->transform()->SetParent(parent->transform(), false);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-5, 1.1f, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({-5, 0.9f, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

TEST(Colliders, BoxAndBoxMeshAgreeUnderRandomPoses)
{
    // Two different tests of the same solid: the oriented-box cast and the
    // triangle cast of a box mesh must give the same first contact.
    SeededRandom source(5);
    Random rng(source);
    for (int pose = 0; pose < 20; ++pose) {
        Application app;
        Quaternion rot = Quaternion::Euler(rng.FloatInclusive(0, 360), rng.FloatInclusive(0, 360),
                                           rng.FloatInclusive(0, 360));
        Vector3 scale(rng.FloatInclusive(0.5f, 3), rng.FloatInclusive(0.5f, 3), rng.FloatInclusive(0.5f, 3));
        Vector3 pos(rng.FloatInclusive(-2, 2), rng.FloatInclusive(-2, 2), rng.FloatInclusive(-2, 2));
        Collider* box = MakeCollider(Kind::Box, pos, rot, scale, "box");
        Collider* mesh = MakeCollider(Kind::Mesh, pos, rot, scale, "mesh");
        for (int r = 0; r < 25; ++r) {
            Vector3 origin = Vector3(rng.FloatInclusive(-1, 1), rng.FloatInclusive(-1, 1), rng.FloatInclusive(-1, 1))
                                 .normalized() * 12.0f;
            Vector3 target = pos + Vector3(rng.FloatInclusive(-1, 1), rng.FloatInclusive(-1, 1),
                                           rng.FloatInclusive(-1, 1));
            Ray ray(origin, target - origin);
            RaycastHit a, b;
            bool ha = box->Raycast(ray, a, 100.0f);
            bool hb = mesh->Raycast(ray, b, 100.0f);
            ASSERT_EQ(ha, hb) << "pose " << pose << " ray " << r;
            if (!ha)
                continue;
            EXPECT_NEAR(a.distance, b.distance, 1e-3f) << "pose " << pose << " ray " << r;
            // Normals agree except on an edge, where either face's will do.
            float dot = Vector3::Dot(a.normal, b.normal);
            if (dot < 0.999f) {
                Vector3 local = box->transform()->InverseTransformPoint(a.point);
                int onFaces = (std::fabs(std::fabs(local.x) - 1) < 1e-3f) + (std::fabs(std::fabs(local.y) - 1) < 1e-3f) +
                              (std::fabs(std::fabs(local.z) - 1) < 1e-3f);
                EXPECT_GE(onFaces, 2) << "pose " << pose << " ray " << r;
            }
        }
    }
}

TEST(Colliders, QueriesSeeMovesAndActivationAtOnce)
{
    Application app;
    Collider* c = MakeCollider(Kind::Sphere);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    // Moved by its transform (or a parent's): found where it is now.
    c->transform()->SetPosition({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);
    GameObject* holder = GameObject::Create("holder");
    c->transform()->SetParent(holder->transform(), true);
    holder->transform()->SetPosition({0, 10, 0});
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}, hit));
    // Shape values count at once too.
    static_cast<SphereCollider*>(c)->SetRadius(2.0f);
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // Disabled, hidden or destroyed: gone from the queries in the same frame.
    c->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
    c->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
    holder->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
    holder->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
    Destroy(holder);
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 0);
    app.Step();
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
}

TEST(Colliders, CopiesAndEditedMeshesAreSeen)
{
    Application app;
    Collider* original = MakeCollider(Kind::Mesh, {0, 0, 0});
    GameObject* copy = Instantiate(original->gameObject());
    copy->transform()->SetPosition({0, 10, 0});
    EXPECT_TRUE(Physics::Raycast({-5, 10, 0}, {1, 0, 0}));
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 2);

    // A mesh edited in place after it was assigned is read again.
    auto mesh = Primitives::Box({2, 2, 2});
    GameObject* go = GameObject::Create("edited");
    go->transform()->SetPosition({0, 20, 0});
    go->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 20, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    std::vector<Vector3> wider = mesh->vertices();
    for (Vector3& v : wider)
        v.x *= 2.0f;
    mesh->SetVertices(wider);
    ASSERT_TRUE(Physics::Raycast({-5, 20, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    // A collider without a mesh is there but hits nothing.
    GameObject* empty = GameObject::Create("empty");
    empty->AddComponent<MeshCollider>();
    EXPECT_FALSE(Physics::Raycast({-5, 0.5f, -30}, {1, 0, 0}));
}

TEST(Colliders, BadShapeValuesAreRefusedAndNothingBecomesNaN)
{
    Application app;
    LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto* box = static_cast<BoxCollider*>(MakeCollider(Kind::Box));
    box->SetSize({nan, 1, 1});
    EXPECT_EQ(box->size(), Vector3(2, 2, 2));
    auto* capsule = static_cast<CapsuleCollider*>(MakeCollider(Kind::Capsule, {0, 10, 0}));
    capsule->SetDirection(3);
    EXPECT_EQ(capsule->direction(), CapsuleCollider::kAxisY);
    EXPECT_EQ(log.Count("", LogLevel::Error), 2);
    // Negative sizes count as their magnitude; a flattened object still works.
    box->SetSize({-2, -2, -2});
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}));
    box->transform()->SetLocalScale({1, 0, 1});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({-5, 0.1f, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(hit.normal.x) && std::isfinite(hit.normal.y) && std::isfinite(hit.normal.z));
}
