#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "data/hooks/Hook.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/app/Application.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "support/FrameTimes.hpp"
#include "support/ShippedRun.hpp"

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
    void OnZibDead() override
    {
        zib::PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(true);
        zib::GameDataManager::Instance().ZibDead();
    }
    void StartGameResult() override {}
    void OnStartGoldPocket() override {}
    void ResetRunningItems() override {}
    void UseDisableVehicle() override {}
    bool IsPausePopupActive() const override { return false; }
};

// A challenge run at the tuning row's final speed through every difficulty class, an invincible runner, 1/60 s
// frames: the logic time of each whole frame (no rendering headless) and the heap allocations it makes, after
// the warm-up has filled the pools.
void BM_ChallengeRunFrames(benchmark::State& state)
{
    if (!bench::LoadShippedRun(state, 7))
        return;
    zib::Hook<zib::IGameUIManager>::Install(std::make_shared<DataHub>());

    for (auto _ : state) {
        engine::Application app;
        zib::HeadlessRun::Options options;
        options.challenge = true;
        zib::HeadlessRun run(options);
        zib::ZibRunnerController* runner = bench::StartFastChallenge(state, app, run, kWarmUpFrames);
        if (!runner)
            return;
        bench::MeasureFrames(state, app, kFrames);
        state.counters["distance"] = runner->platformPos.z;
        state.counters["still_playing"] = run.nodes().manager->GetState() == zib::IRunState::STATE::PLAYING;
    }
    zib::Hook<zib::IGameUIManager>::Reset();
    zib::GameUIEvents::ClearAll();
}

BENCHMARK(BM_ChallengeRunFrames)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
