#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ISpawnable.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "support/AllocCounter.hpp"
#include "support/FrameLoop.hpp"

using namespace engine;

namespace {

constexpr int kPairs = 1000;
constexpr int kAnimators = 200;

// What a pickup does on a pool round trip: a little state reset both ways.
class Pickup : public Component, public ISpawnable {
public:
    int spawns = 0;
    float scale = 1.0f;
    void OnSpawned() override { ++spawns; }
    void OnDespawned() override { scale = 1.0f; }
};

// Spawns kPairs coins under a road segment and sends each back, inside a frame.
class SpawnLoop : public Component {
public:
    ObjectPool* pool = nullptr;
    Transform* road = nullptr;
    std::vector<GameObject*> live;
    void Update() override
    {
        for (int i = 0; i < kPairs; ++i)
            live.push_back(pool->Spawn("Coin", road));
        for (GameObject* go : live)
            pool->Despawn(go);
        live.clear();
    }
};

// A frame of the run with 1,000 spawn and despawn pairs in it (a road segment
// worth of coins, twice over). Time is per frame; pairs/s is the rate.
void BM_PoolSpawnDespawnPairs(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Error);
    Application app;
    ObjectPool* pool = ObjectPool::Create("Default");
    GameObject* coin = GameObject::Create("Coin");
    coin->AddComponent<Pickup>();
    GameObject::Create("Mesh", coin->transform());
    coin->SetActive(false);
    pool->CreateTemplatePool(coin, "Coin", kPairs);
    SpawnLoop* loop = GameObject::Create("Loop")->AddComponent<SpawnLoop>();
    loop->pool = pool;
    loop->road = GameObject::Create("Road")->transform();
    loop->live.reserve(kPairs);
    app.Step(3); // warm up: every list has grown to its working size

    bench::StepFrames(state, app);
    state.counters["pairs"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPairs,
                                                 benchmark::Counter::kIsRate);
    state.counters["ns_per_pair"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPairs,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A run loop clip on three nodes with two footstep events.
const char* kRunner = R"({
  "clips": [{"name": "run", "length": 0.6,
    "events": [{"time": 0.2, "function": "FootL"}, {"time": 0.7, "function": "FootR"}],
    "tracks": [
      {"node": "LFoot", "position": [[0, 0, 0, 0], [0.3, 0, 0.3, 0.2], [0.6, 0, 0, 0]]},
      {"node": "RFoot", "position": [[0, 0, 0.3, 0.2], [0.3, 0, 0, 0], [0.6, 0, 0.3, 0.2]]},
      {"node": "Spine", "rotation": [[0, 0, -5, 0], [0.3, 0, 5, 0], [0.6, 0, -5, 0]]}]}],
  "parameters": [{"name": "Jump", "type": "bool"}],
  "states": [{"name": "run", "clip": "run", "loop": true,
              "transitions": [{"to": "run", "conditions": [{"parameter": "Jump", "mode": "if"}]}]}]
})";

// 200 animated runners stepped one frame at 60 fps; steps land on the
// footstep events every few frames, so dispatch is part of the cost.
void BM_AnimatorsStepAFrame(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Error);
    Application app;
    std::string error;
    auto controller = AnimatorController::Parse(kRunner, "bench runner", &error);
    if (!controller) {
        state.SkipWithError(error.c_str());
        return;
    }
    int steps = 0;
    std::vector<Connection> connections;
    for (int i = 0; i < kAnimators; ++i) {
        GameObject* root = GameObject::Create("Runner");
        for (const char* node : {"LFoot", "RFoot", "Spine"})
            GameObject::Create(node, root->transform());
        Animator* animator = root->AddComponent<Animator>(controller);
        animator->SetSpeed(1.0f + 0.001f * static_cast<float>(i)); // out of step with each other
        AnimationEvents* events = AnimationEvents::Of(root);
        connections.push_back(events->On("FootL", [&steps] { ++steps; }));
        connections.push_back(events->On("FootR", [&steps] { ++steps; }));
    }
    app.Step(60);

    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        app.Step();
        allocations += scope.Count();
    }
    benchmark::DoNotOptimize(steps);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * kAnimators,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_PoolSpawnDespawnPairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimatorsStepAFrame)->Unit(benchmark::kMicrosecond);
