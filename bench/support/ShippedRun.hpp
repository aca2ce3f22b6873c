#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace bench {

// The shipped tables loaded into an in-memory store, with a fixed seed: what every run benchmark starts from.
// False (the benchmark skipped with the reason) when a table does not load.
inline bool LoadShippedRun(benchmark::State& state, uint32_t seed)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
    engine::KeyValueStore::ResetMainToMemory();
    engine::Random::SetSeed(seed);
    zib::RegisterRunLoaders();
    std::string error;
    if (!zib::HeadlessRun::LoadShippedTables(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

// Starts the endless challenge run with an invincible runner at the tuning row's final speed and plays the
// warm-up frames that fill the pools. None (the benchmark skipped) when the run does not start.
inline zib::ZibRunnerController* StartFastChallenge(benchmark::State& state, engine::Application& app,
                                                    zib::HeadlessRun& run, int warmUpFrames)
{
    app.Step();
    if (!run.Begin()) {
        state.SkipWithError("the run did not start");
        return nullptr;
    }
    zib::ZibRunnerController* runner = run.nodes().runner;
    runner->SetInvicible(1e9f, false, false);
    runner->TestMode = true;
    runner->test_speed_ = zib::ZibInGameConfig::config()->finalSpeed;
    app.Step(warmUpFrames);
    return runner;
}

} // namespace bench
