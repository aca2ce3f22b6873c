// The store as a player uses it, on the shipped "Main" headless: switching the boosts page between its items
// and its upgrades (every row destroyed and built again), and a lobby frame with the store's packs page open,
// with its heap allocations.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIB_TESTS=OFF -DZIB_BENCH=ON
//   cmake --build build/bench --target store_bench && build/bench/bench/store_bench

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/startup/GlobalObjects.hpp"
#include "app/startup/PhraseSetup.hpp"
#include "app/startup/TableLoaders.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/RunModule.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "support/AllocCounter.hpp"
#include "ui/MainScreens.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/TabManager.hpp"
#include "ui/store/Store.hpp"
#include "ui/store/TabBooster.hpp"

namespace {

// "Main" built as zibrun builds it, the lobby open; none (the benchmark skipped) when a table does not load.
std::unique_ptr<engine::Application> StartMain(benchmark::State& state)
{
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
    engine::KeyValueStore::ResetMainToMemory();
    engine::Random::SetSeed(23);
    auto app = std::make_unique<engine::Application>();
    zib::InstallRunHooks();
    zib::RegisterTableLoaders();
    std::string error;
    if (!zib::SetUpPhrases() || !zib::HeadlessRun::LoadShippedTables(&error)) {
        state.SkipWithError(error.empty() ? "the phrases did not load" : error.c_str());
        return nullptr;
    }
    zib::MyInfo::Instance().FinishTutorial();
    zib::EnsureGlobalObjects();
    zib::RegisterMainScene();
    engine::SceneManager::LoadScene(zib::kMainSceneName);
    app->Step();
    app->Step();
    return app;
}

zib::TabManager* OpenStore(benchmark::State& state, int tab)
{
    zib::PopupManager* popups = zib::PopupManager::Instance();
    auto* store = popups ? zib::PopupManager::Find<zib::TabManager>(popups->i_objStore) : nullptr;
    if (!store) {
        state.SkipWithError("no store in Main");
        return nullptr;
    }
    store->Open(tab, true);
    return store;
}

void BM_BoostsPageSwitch(benchmark::State& state)
{
    auto app = StartMain(state);
    if (!app || !OpenStore(state, zib::Store::BOOSTER))
        return;
    auto* booster = engine::GameObject::Find("LobbyUI")->GetComponentInChildren<zib::TabBooster>(true);
    app->Step();
    for (auto _ : state) {
        booster->ChangeTab(true);
        booster->ChangeTab(false);
        // The layout of the rebuilt rows, as the frame after a tap lays them out.
        app->Step();
    }
    state.SetLabel("items and toys -> upgrades -> items, with a frame");
    state.counters["rows"] = booster->i_tfmItemHolder ? booster->i_tfmItemHolder->childCount() : 0;
}
BENCHMARK(BM_BoostsPageSwitch)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameWithThePacksPageOpen(benchmark::State& state)
{
    auto app = StartMain(state);
    if (!app || !OpenStore(state, zib::Store::ASSET))
        return;
    app->Step(120);
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        app->Step();
        allocations += scope.Count();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LobbyFrameWithThePacksPageOpen)->Unit(benchmark::kMicrosecond);

} // namespace
