#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Primitives.hpp"

namespace physics_test {

using namespace engine;

// Every kind made to fill the same space along a ray on x through the
// origin: its surface at x = -1 and at z = +-1. The capsule stands along y
// (radius 1, ends at y = +-2); the mesh is a closed box of size 2.
enum class Kind { Box, Sphere, Capsule, Mesh };

inline const char* KindName(Kind k)
{
    switch (k) {
    case Kind::Box: return "box";
    case Kind::Sphere: return "sphere";
    case Kind::Capsule: return "capsule";
    case Kind::Mesh: return "mesh";
    }
    return "?";
}

constexpr Kind kAllKinds[] = {Kind::Box, Kind::Sphere, Kind::Capsule, Kind::Mesh};

inline Collider* MakeCollider(Kind kind, Vector3 position = Vector3::zero(),
                              Quaternion rotation = Quaternion::identity(), Vector3 scale = Vector3::one(),
                              const std::string& name = "shape")
{
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalRotation(rotation);
    go->transform()->SetLocalScale(scale);
    switch (kind) {
    case Kind::Box: {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize({2, 2, 2});
        return c;
    }
    case Kind::Sphere: {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(1.0f);
        return c;
    }
    case Kind::Capsule: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetRadius(1.0f);
        c->SetHeight(4.0f);
        return c;
    }
    case Kind::Mesh: {
        auto* c = go->AddComponent<MeshCollider>();
        c->SetSharedMesh(Primitives::Box({2, 2, 2}));
        return c;
    }
    }
    return nullptr;
}

inline void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what)
{
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

} // namespace physics_test
