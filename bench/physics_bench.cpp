// Query cost against a run-sized scene: 500 colliders of every kind along a
// corridor plus two baked track sections, 10,000 queries a batch. Reports the
// time and heap allocations per query once the world is warm.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/BoneChain.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "support/AllocCounter.hpp"

using namespace engine;

namespace {

// Measures physics queries against a repeatable world of scattered obstacles and two curved mesh
// strips. Each benchmark builds its own Scene, which also holds the prepared ray origins and
// directions, so drawing random numbers stays out of the timed loops. The four batch benchmarks
// first make one query to build what the world needs, then open the allocation scope, run the
// batches and pass their totals to Report. The last benchmark moves an obstacle between queries
// and works out its own per-frame figures.
constexpr int kQueries = 10000;
constexpr int kTrackLayer = 8;

// A 10-wide road strip 200 long (a row every 0.5, 8 columns), bent down and
// to the left along an arc of radius 424 by a 64-bone chain and baked.
void AddTrackSection(Vector3 start)
{
    // The mesh object and the bones both hang under the section, so start shifts the whole strip
    // and the arc can be worked out around the section's own origin.
    GameObject* section = GameObject::Create("track");
    section->transform()->SetPosition(start);
    GameObject* meshObject = GameObject::Create("mesh", section->transform());
    auto strip = Primitives::Plane(10.0f, 200.0f, 8, 400);
    std::vector<Vector3> v = strip->vertices();
    // The plane is centred on its origin, so moving it by 100 makes its length run from z 0 to
    // 200, the span the bones are created over.
    for (Vector3& p : v)
        p.z += 100.0f;
    strip->SetVertices(v);
    auto bones = BoneChain::CreateBones(section->transform(), 64, 0.0f, 200.0f, Quaternion::identity());
    auto* skinned = meshObject->AddComponent<SkinnedMeshRenderer>();
    // The strip is bound while the bones still lie straight. They are posed afterwards, so the
    // bend appears as a deformation from this rest pose.
    BoneChain::Bind(*skinned, strip, bones);
    const float radius = 424.0f;
    const Vector3 centre = Vector3(-1, -1, 0).normalized() * radius;
    // The axis is perpendicular to both the radius and forward, so a positive turn carries the
    // strip towards +z while it curves to the centre.
    const Vector3 axis = Vector3::Cross(-centre.normalized(), Vector3::forward());
    for (size_t i = 0; i < bones.size(); ++i) {
        // The 63 is the number of gaps between 64 bones and must follow the bone count. The last
        // bone turns 200 / 424 radians, about 27 degrees.
        float angle = 200.0f / radius * Mathf::Rad2Deg * static_cast<float>(i) / 63.0f;
        Quaternion turn = Quaternion::AngleAxis(angle, axis);
        // Each pose is worked out from the centre, not from the bone before it. Bone 0 has no
        // turn, so it stays at the origin; the last ends near (-33, -33, 193).
        bones[i]->SetLocalPosition(centre + turn * -centre);
        bones[i]->SetLocalRotation(turn);
    }
    auto baked = std::make_shared<Mesh>();
    // The bent shape must be baked before the skinned renderer is destroyed; the collider then
    // uses the baked mesh.
    skinned->BakeMesh(*baked);
    Destroy(skinned);
    meshObject->SetLayer(kTrackLayer);
    meshObject->AddComponent<MeshCollider>()->SetSharedMesh(baked);
}

// Obstacles of every kind scattered over three lanes, some turned and scaled.
void AddObstacles(Random& rng)
{
    auto boxMesh = Primitives::Box({1.5f, 2.0f, 3.0f});
    for (int i = 0; i < 500; ++i) {
        GameObject* go = GameObject::Create("obstacle");
        go->transform()->SetPosition({rng.FloatInclusive(-5, 5), rng.FloatInclusive(-8, 2), rng.FloatInclusive(0, 400)});
        go->transform()->SetRotation(Quaternion::Euler(0, rng.FloatInclusive(0, 360), 0));
        go->transform()->SetLocalScale(Vector3::one() * rng.FloatInclusive(0.5f, 2.0f));
        // The four shapes take turns, so 500 obstacles give 125 of each. The mesh colliders share
        // one box mesh.
        switch (i % 4) {
        case 0: go->AddComponent<BoxCollider>()->SetSize({1.5f, 2.0f, 3.0f}); break;
        case 1: go->AddComponent<SphereCollider>()->SetRadius(0.8f); break;
        case 2: go->AddComponent<CapsuleCollider>()->SetHeight(3.0f); break;
        default: go->AddComponent<MeshCollider>()->SetSharedMesh(boxMesh); break;
        }
        // One in ten becomes a trigger, 50 in all. Multiples of ten are even, so these are boxes
        // and capsules, never spheres or mesh colliders.
        go->GetComponent<Collider>()->SetIsTrigger(i % 10 == 0);
    }
}

// The application is the first member, so it exists before the constructor body creates objects
// and is destroyed after the vectors.
struct Scene {
    Application app;
    std::vector<Vector3> origins;
    std::vector<Vector3> directions;

    Scene()
    {
        // The fixed seed gives each benchmark the same layout and rays, so their results can be
        // compared.
        SeededRandom source(99);
        Random rng(source);
        AddObstacles(rng);
        AddTrackSection({0, 0, 0});
        AddTrackSection({0, -48, 195});
        origins.resize(kQueries);
        directions.resize(kQueries);
        // The run's casts: half short downward ground rays, half forward
        // rays a few units long at runner height, in random lanes.
        for (int i = 0; i < kQueries; ++i) {
            Vector3 o(rng.FloatInclusive(-4, 4), rng.FloatInclusive(-6, 4), rng.FloatInclusive(0, 400));
            origins[static_cast<size_t>(i)] = o;
            directions[static_cast<size_t>(i)] =
                i % 2 == 0 ? Vector3::down() : Vector3(rng.FloatInclusive(-0.2f, 0.2f), 0, 1).normalized();
        }
    }
};

// Takes totals over all iterations, and queries must be above zero because two counters divide by
// it. Callers add at most one hit per query, which keeps the hit rate between 0 and 1. The
// inverted rate is elapsed time over queries: 10,000 queries in 5 ms show as 500 ns.
void Report(benchmark::State& state, uint64_t allocations, int64_t queries, int64_t hits)
{
    state.SetItemsProcessed(queries);
    state.counters["allocs_per_query"] = static_cast<double>(allocations) / static_cast<double>(queries);
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(queries);
    state.counters["ns_per_query"] = benchmark::Counter(static_cast<double>(queries),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Raycast(benchmark::State& state)
{
    Scene scene;
    const int mask = ~0;
    Physics::Raycast(scene.origins[0], scene.directions[0], 10.0f, mask); // warm: the tree is built here
    int64_t hits = 0, queries = 0;
    // Opened after the warming query, so building the tree is not counted.
    bench::AllocationScope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            RaycastHit hit;
            hits += Physics::Raycast(scene.origins[static_cast<size_t>(i)], scene.directions[static_cast<size_t>(i)],
                                     hit, 10.0f, mask);
            benchmark::DoNotOptimize(hit.distance);
        }
        queries += kQueries;
    }
    Report(state, allocations.Count(), queries, hits);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

void BM_RaycastAllThreeHits(benchmark::State& state)
{
    Scene scene;
    // The caller owns this three-slot buffer and reuses it for all the queries. A query that finds
    // several colliders still adds one hit.
    std::array<RaycastHit, 3> buffer;
    Physics::RaycastAll(scene.origins[0], scene.directions[0], buffer, 10.0f);
    int64_t hits = 0, queries = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i)
            hits += Physics::RaycastAll(scene.origins[static_cast<size_t>(i)],
                                        scene.directions[static_cast<size_t>(i)], buffer, 10.0f) > 0;
        queries += kQueries;
    }
    Report(state, allocations.Count(), queries, hits);
}
BENCHMARK(BM_RaycastAllThreeHits)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere(benchmark::State& state)
{
    Scene scene;
    std::array<Ref<Collider>, 16> buffer;
    Physics::OverlapSphere(scene.origins[0], 1.0f, buffer);
    int64_t hits = 0, queries = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i) {
            // The radius cycles through 0.5, 1.0, 1.5 and 2.0, mixing small and large overlaps in
            // each batch.
            float radius = 0.5f + static_cast<float>(i % 4) * 0.5f;
            hits += Physics::OverlapSphere(scene.origins[static_cast<size_t>(i)], radius, buffer) > 0;
        }
        queries += kQueries;
    }
    Report(state, allocations.Count(), queries, hits);
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMillisecond);

void BM_SphereCast(benchmark::State& state)
{
    Scene scene;
    RaycastHit hit;
    // The same origins and directions as the plain raycasts, swept with a 0.6 radius, so the two
    // costs can be set side by side.
    Physics::SphereCast(scene.origins[0], 0.6f, scene.directions[0], hit, 10.0f);
    int64_t hits = 0, queries = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        for (int i = 0; i < kQueries; ++i)
            hits += Physics::SphereCast(scene.origins[static_cast<size_t>(i)], 0.6f,
                                        scene.directions[static_cast<size_t>(i)], hit, 10.0f);
        queries += kQueries;
    }
    Report(state, allocations.Count(), queries, hits);
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMillisecond);

// A frame of the run: one obstacle moves (the world refits its tree), then
// the runner's handful of casts. Reported per frame.
void BM_FrameWithAMovingObstacle(benchmark::State& state)
{
    Scene scene;
    // All 500 obstacles share this name, so whichever one Find returns becomes the mover.
    Transform* mover = GameObject::Find("obstacle")->transform();
    std::array<RaycastHit, 3> buffer;
    std::array<Ref<Collider>, 16> overlaps;
    int frame = 0;
    bench::AllocationScope allocations;
    int64_t frames = 0;
    for (auto _ : state) {
        // The obstacle advances one unit a frame and goes back to z 0 after 399, so its position
        // differs from the frame before.
        mover->SetPosition({0, 1, static_cast<float>(frame % 400)});
        size_t i = static_cast<size_t>(frame % kQueries);
        RaycastHit hit;
        // This cast runs from 5 above the origin down to it, so it can meet ground no lower than
        // the origin itself.
        benchmark::DoNotOptimize(Physics::Linecast(scene.origins[i] + Vector3::up() * 5, scene.origins[i], hit));
        benchmark::DoNotOptimize(Physics::RaycastAll(scene.origins[i], Vector3::forward(), buffer, 6.0f));
        benchmark::DoNotOptimize(Physics::OverlapSphere(scene.origins[i], 1.0f, overlaps));
        ++frame;
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithAMovingObstacle)->Unit(benchmark::kMicrosecond);

} // namespace
