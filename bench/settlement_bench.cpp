// The end of a run on the data side: the settlement flushes what the run held
// back (the inventory, the mission and award progress its pickups moved),
// then writes the top score, the coins and the stage's stars through to the
// player's store on disk. Also the run's distance step, which runs every
// frame and should allocate nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/run/GameDataManager.hpp"
#include "data/table/LoadData.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/hooks/ILeaderboard.hpp"
#include "data/hooks/ITrackInfo.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/AllocCounter.hpp"

namespace fs = std::filesystem;

namespace {

struct Track final : zib::ITrackInfo {
    int32_t StageNumber() const override { return 4; }
    bool IsChallengeMode() const override { return false; }
};
struct Leaderboard final : zib::ILeaderboard {
    void ReportScore(int64_t) override {}
};
struct Analytics final : zib::IAnalyticsEvent {
    void Evnet(std::string_view) override {}
};

// The shipped tables loaded, the player's store opened on disk, fake services.
class Game {
public:
    Game()
    {
        engine::Log::SetEnabled(false);
        engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
        engine::Clock::Install(std::make_shared<engine::FakeClock>(
            engine::DateTime(2024, 3, 13, 12, 0, 0, engine::DateTimeKind::Utc).Ticks()));
        m_dir = fs::temp_directory_path() / engine::StrCat("zibrun-bench-settle-", static_cast<long>(getpid()));
        fs::remove_all(m_dir);
        engine::KeyValueStore::OpenMain(m_dir / "prefs.db");
        ok = engine::KeyValueStore::Main().IsPersistent();
        for (const auto& info : zib::LoadData::BuildDataLoaderInfoList())
            ok = ok && zib::LoadData::LoadCSVFromLocal(info, false).ok();
        zib::Hook<zib::ITrackInfo>::Install(std::make_shared<Track>());
        zib::Hook<zib::ILeaderboard>::Install(std::make_shared<Leaderboard>());
        zib::Hook<zib::IAnalyticsEvent>::Install(std::make_shared<Analytics>());
        zib::Inventory::Instance().Init();
    }
    ~Game()
    {
        engine::KeyValueStore::ResetMainToMemory();
        fs::remove_all(m_dir);
    }

    bool ok = true;

private:
    fs::path m_dir;
};

Game& TheGame()
{
    static Game game;
    return game;
}

// A run of a few minutes: distance steps at 60 frames a second, coins,
// a special coin, stars, a timed item, then death, or the end of the stage on
// a new best score and a new stage (the settlement's longest path).
void PlayRun(int frames, bool record = false)
{
    zib::GameDataManager& hub = zib::GameDataManager::Instance();
    hub.NewGame();
    zib::UserTaskManager::Instance().OnStartRunning();
    zib::PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    hub.ObtainRunningItem(static_cast<int32_t>(zib::ITEM_PREDEFINED_ID::II_VACUUM_CLEANER));
    for (int f = 0; f < frames; ++f) {
        hub.AddRunningScore(0.25f);
        if (f % 6 == 0)
            hub.AddCoin(1);
        if (f % 900 == 0)
            hub.AddSpecialCoin(1);
        if (f % 2000 == 0)
            hub.AddStar();
    }
    if (record) {
        zib::MyInfo::Instance().SetMyTopScore(1);
        hub.RunningData()->FinishRunning();
    } else {
        hub.ZibDead();
    }
}

// Wall time, the commit's fsync included; commits_per_settlement counts the
// store's commits (one fsync each).
void BM_FinishGame(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the tables or the store did not open");
        return;
    }
    uint64_t allocations = 0;
    int commits = 0;
    const int frames = static_cast<int>(state.range(0));
    const bool record = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayRun(frames, record);
        const int before = engine::KeyValueStore::Main().SaveCount();
        state.ResumeTiming();
        bench::AllocationScope scope;
        zib::GameDataManager::Instance().FinishGame();
        allocations += scope.Count();
        commits += engine::KeyValueStore::Main().SaveCount() - before;
    }
    state.counters["allocs_per_settlement"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["commits_per_settlement"] =
        benchmark::Counter(static_cast<double>(commits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FinishGame)
    ->ArgNames({"frames", "record"})
    ->Args({60 * 60, 0})
    ->Args({60 * 300, 0})
    ->Args({60 * 60, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("p99", [](const std::vector<double>& v) {
        std::vector<double> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    });

void BM_DistanceStep(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.ok) {
        state.SkipWithError("the tables or the store did not open");
        return;
    }
    PlayRun(0);
    zib::GameDataManager& hub = zib::GameDataManager::Instance();
    hub.ResumeRunning();
    for (int i = 0; i < 1000; ++i) // warm up: the first steps may reach new records
        hub.AddRunningScore(0.25f);
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        hub.AddRunningScore(0.25f);
        allocations += scope.Count();
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DistanceStep);

} // namespace
