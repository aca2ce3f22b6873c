#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Application.hpp"
#include "run/camera/ZibInGameCamera.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "support/FrameTimes.hpp"
#include "support/ShippedRun.hpp"

namespace {

constexpr int kWarmUpFrames = 1200;
constexpr int kFrames = 100000;

// The runner's whole frame in a run: the track streaming under it, the player runner's frame (input, jump and
// roll, collision step, pickups), the companion's frame and its steering from the rows ahead, and the follow
// camera (twice a frame while the companion runs), at the tuning row's final speed in an endless challenge run,
// 1/60 s frames. Reports the logic time of each frame (headless: nothing is drawn) and its heap allocations,
// after a warm-up that fills the pools.
void BM_RunnerFrames(benchmark::State& state)
{
    if (!bench::LoadShippedRun(state, 11))
        return;
    for (auto _ : state) {
        engine::Application app;
        zib::HeadlessRun::Options options;
        options.challenge = true;
        zib::HeadlessRun run(options);
        zib::ZibRunnerController* runner = bench::StartFastChallenge(state, app, run, kWarmUpFrames);
        if (!runner)
            return;
        zib::ZibFriendController* companion = run.nodes().companion;
        if (!companion->isRunning || !zib::ZibInGameCamera::Instance()) {
            state.SkipWithError("the companion or the camera is not running");
            return;
        }

        const uint64_t cameraSteps0 = runner->cameraBaseUpdates + companion->cameraBaseUpdates;
        bench::MeasureFrames(state, app, kFrames);
        state.counters["camera_steps_per_frame"] =
            static_cast<double>(runner->cameraBaseUpdates + companion->cameraBaseUpdates - cameraSteps0) / kFrames;
        state.counters["distance"] = runner->platformPos.z;
        state.counters["companion_lead"] = companion->platformPos.z - runner->platformPos.z;
    }
    zib::GameUIEvents::ClearAll();
}

BENCHMARK(BM_RunnerFrames)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
