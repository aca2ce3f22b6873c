#include <benchmark/benchmark.h>

#include "app/startup/GlobalObjects.hpp"
#include "app/startup/PhraseSetup.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Routine.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "support/FrameTimes.hpp"
#include "support/ShippedRun.hpp"
#include "ui/MainScreens.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/GameUIManager.hpp"

namespace {

constexpr int kWarmUpFrames = 1200;
constexpr int kFrames = 20000;

// Picks up a magnet every few seconds, as a player in a good run does, so a HUD gauge is always running.
class MagnetEveryFewSeconds final : public engine::Component {
    void Update() override
    {
        if (++m_frames % 240 == 0)
            if (zib::ZibInGameManager* manager = zib::ZibInGameManager::Instance())
                manager->OnGettingItem(static_cast<int32_t>(zib::ITEM_PREDEFINED_ID::II_VACUUM_CLEANER));
    }
    int m_frames = 0;
};

// The whole "Main" with its screens, in the endless challenge at the tuning row's final speed, an invincible
// runner, 1/60 s frames: a run's frame as the player has it headless, with the HUD following the score, the
// coins and a timed item's gauge; its logic time and the heap allocations it makes once warm.
void BM_RunWithScreensFrames(benchmark::State& state)
{
    if (!bench::LoadShippedRun(state, 11))
        return;
    for (auto _ : state) {
        engine::Application app;
        zib::EnsureGlobalObjects();
        zib::SetUpPhrases();
        zib::InstallRunHooks();
        zib::MainScreenNodes nodes = zib::BuildMainSceneWithScreens();
        engine::GameObject::Create("Magnets")->AddComponent<MagnetEveryFewSeconds>();
        app.Step();
        nodes.world.track->is_challengeMode = true;
        zib::UIManager::Instance()->StartGame(false);
        zib::ZibRunnerController* runner = nodes.world.runner;
        runner->SetInvicible(1e9f, false, false);
        runner->TestMode = true;
        runner->test_speed_ = zib::ZibInGameConfig::config()->finalSpeed;
        app.Step(kWarmUpFrames);
        bench::MeasureFrames(state, app, kFrames);
        state.counters["distance"] = runner->platformPos.z;
    }
    zib::Hook<zib::IGameUIManager>::Reset();
    zib::GameUIEvents::ClearAll();
}

BENCHMARK(BM_RunWithScreensFrames)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
