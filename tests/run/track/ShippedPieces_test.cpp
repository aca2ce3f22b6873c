/*
 * Lays a track from the real piece models and probes its ground colliders with rays. The models
 * become templates under one parent, PlatformPoolRegister is added to that parent, and
 * DynamicPlatform then lays the pieces around the player's distance. Rays cast down compare the
 * collider with the positions Convert gives, and rays cast forward look for anything standing
 * across the lanes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/resources/ModelLibrary.hpp"
#include "run/content/RunContentPaths.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/PlatformBuilder.hpp"
#include "run/track/PlatformNode.hpp"
#include "run/track/PlatformPoolRegister.hpp"

using namespace engine;
using namespace zib;

namespace {

// The shipped piece models made into templates as the Main scene makes them: on the live track the baked road
// collider is the surface the lanes are converted onto, and nothing of the road stands up at a piece border.
TEST(ShippedPieces, RoadColliderIsTheTrackSurfaceAcrossBorders)
{
    Application app;
    // Comes first because GetMask below looks the Ground layer up by name.
    RunLayers::EnsureRunLayers();
    ObjectPool* pool = ObjectPool::Create("Default");
    (void)pool;
    GameObject* templates = GameObject::Create("PlatformPoolRegister");
    for (const char* name : {"start", "ground_01", "ground_hanok", "ground_village", "ground_end"}) {
        GameObject* model = ModelLibrary::Instantiate(RunContentPaths::Track(name), templates->transform(), true);
        ASSERT_NE(model, nullptr) << name;
        model->SetName(name);
        PlatformNode* piece = PlatformPoolRegister::MakePieceTemplate(model);
        ASSERT_NE(piece, nullptr) << name;
        // At one bone per 3 units, 30 bones mean a piece of roughly 90 units or more.
        EXPECT_GE(piece->bones.size(), 30u) << name << ": about one bone per 3 units";
    }
    // Added last, when all five templates are already children of this object.
    templates->AddComponent<PlatformPoolRegister>();
    GameObject* go = GameObject::Create("DynamicPlatform");
    auto* builder = go->AddComponent<PlatformBuilder>();
    auto* track = go->AddComponent<DynamicPlatform>();
    track->m_builder = builder;
    track->Init(false);
    const int ground = LayerMask::GetMask({"Ground"});
    // At the start (the border start / ground) and further on (a border between two ground pieces).
    for (float player : {0.0f, 250.0f}) {
        track->UpdatePlayerPosition(0.0f, 0.0f, player);
        app.Step();
        ASSERT_GE(track->platformList().size(), 2u);
        // Both ends are drawn in by one unit so that no ray starts on the outer edge of the track.
        const float from = track->TheOldest()->bounds.min + 1.0f;
        const float to = track->TheLatest()->bounds.max - 1.0f;
        for (float z = from; z < to; z += 2.5f) {
            for (float x : {-1.0f, 0.0f, 1.0f}) {
                TrackFrame on, above;
                ASSERT_NE(track->Convert(x, 0.0f, z, on), nullptr);
                track->Convert(x, 1.0f, z, above);
                RaycastHit hit;
                // The ray starts 1 above the surface and is 2 long, so it also finds a collider up
                // to 1 too low. The distance check then narrows that to 0.001.
                ASSERT_TRUE(Physics::Raycast(above.position, -above.up, hit, 2.0f, ground)) << "x " << x << " z " << z;
                EXPECT_LT((hit.point - on.position).magnitude(), 1e-3f) << "x " << x << " z " << z;
            }
        }
        for (float x : {-1.0f, 0.0f, 1.0f})
            for (float y : {0.1f, 0.6f}) {
                TrackFrame at;
                track->Convert(x, y, from, at);
                RaycastHit hit;
                // One straight ray covers the whole stretch, so this relies on the track running
                // straight. Height 0.1 catches a low lip at a border and 0.6 a taller face.
                EXPECT_FALSE(Physics::Raycast(at.position, at.forward, hit, to - from, ground))
                    << "lane " << x << " at height " << y << " blocked at z " << hit.point.z;
            }
    }
    ModelLibrary::Clear();
}

} // namespace
