#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "support/AllocCounter.hpp"

namespace {

constexpr int kWarmUpFrames = 1200;
constexpr int kFrames = 100000;

// The hub's part as the screens would play it: every report goes to the run data.
class DataHub final : public zib::IGameUIManager {
public:
    void AddRunningScore(float d) override { zib::GameDataManager::Instance().AddRunningScore(d); }
    void ObtainCoin() override { zib::GameDataManager::Instance().AddCoin(1); }
    void ObtainGoldPocketCoin(int32_t n) override { zib::GameDataManager::Instance().AddGoldPocketCoin(n); }
    void ObtainSpecialCoin() override { zib::GameDataManager::Instance().AddSpecialCoin(1); }
    void ObtainLetter() override { zib::DailyMissionDataManager::Instance().ObtainOneLetter(); }
    void ObtainItem(int32_t id) override { zib::GameDataManager::Instance().ObtainRunningItem(id); }
    void CancelRunningItem(int32_t id) override { zib::GameDataManager::Instance().CancelRunningItem(id); }
    void OnZibDead() override { zib::GameDataManager::Instance().ZibDead(); }
    void StartGameResult() override {}
    void OnStartGoldPocket() override {}
    void OnNearMiss() override {}
    void UseDisableVehicle() override {}
    bool IsPausePopupActive() const override { return false; }
};

double Percentile(std::vector<double>& sorted, double p)
{
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5));
    return sorted[i];
}

// A challenge run at the tuning row's final speed through every difficulty class, an invincible runner, 1/60 s
// frames: the logic time of each whole frame (no rendering headless) and the heap allocations it makes, after
// the warm-up has filled the pools.
void BM_ChallengeRunFrames(benchmark::State& state)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
    engine::KeyValueStore::ResetMainToMemory();
    engine::Random::SetSeed(7);
    zib::RegisterRunLoaders();
    std::string error;
    if (!zib::HeadlessRun::LoadShippedTables(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    zib::Hook<zib::IGameUIManager>::Install(std::make_shared<DataHub>());

    for (auto _ : state) {
        engine::Application app;
        zib::HeadlessRun::Options options;
        options.challenge = true;
        zib::HeadlessRun run(options);
        app.Step();
        if (!run.Begin()) {
            state.SkipWithError("the run did not start");
            return;
        }
        zib::ZibRunnerController* runner = run.nodes().runner;
        runner->SetInvicible(1e9f, false, false);
        runner->TestMode = true;
        runner->test_speed_ = zib::ZibInGameConfig::config()->finalSpeed;
        app.Step(kWarmUpFrames);

        std::vector<double> micros(static_cast<size_t>(kFrames));
        uint64_t allocations = 0;
        uint64_t framesWithAllocations = 0;
        for (int i = 0; i < kFrames; ++i) {
            bench::AllocationScope scope;
            const auto t0 = std::chrono::steady_clock::now();
            app.Step();
            const auto t1 = std::chrono::steady_clock::now();
            const uint64_t n = scope.Count();
            allocations += n;
            framesWithAllocations += n > 0;
            micros[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(t1 - t0).count();
        }
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = Percentile(micros, 0.5);
        state.counters["p99_us"] = Percentile(micros, 0.99);
        state.counters["p99_9_us"] = Percentile(micros, 0.999);
        state.counters["max_us"] = micros.back();
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
        state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations);
        state.counters["distance"] = runner->platformPos.z;
        state.counters["still_playing"] = run.nodes().manager->GetState() == zib::IRunState::STATE::PLAYING;
    }
    zib::Hook<zib::IGameUIManager>::Reset();
    zib::GameUIEvents::ClearAll();
}

BENCHMARK(BM_ChallengeRunFrames)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
