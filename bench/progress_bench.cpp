// Pickups of a run through the progress router with every achievement and
// mission of the shipped tables live, as in a run: the run has started and
// stored-value writes are held back until it ends. Each batch starts from a
// first-launch progress, so tiers and sets complete inside the batch as they
// would over a player's first runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/progress/AchievementManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/table/LoadData.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/UserTaskTypes.hpp"
#include "data/item/Inventory.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/AllocCounter.hpp"

namespace {

using Id = zib::ITEM_PREDEFINED_ID;

constexpr int kEventsPerBatch = 10'000;

// The mission and achievement tables with their phrase tables: reloading
// them builds the sets and achievements afresh.
struct Shipped {
    std::vector<zib::LoadData::DataLoaderInfo> progressTables;
};

bool IsProgressTable(const zib::LoadData::DataLoaderInfo& info)
{
    const std::string_view name = info.m_name;
    if (info.m_eType == zib::LoadData::DataType::GAME)
        return name == "MISSIONSET" || name == "MISSION" || name == "ACHIEVEMENT";
    return info.m_eType == zib::LoadData::DataType::STRING && (name == "MISSION" || name == "ACHIEVEMENT");
}

// Every shipped table through its loader once.
const Shipped& Setup()
{
    static const Shipped shipped = [] {
        engine::Log::SetEnabled(false);
        engine::Paths::SetAssetsDir(ZIB_ASSETS_FOR_BENCH);
        engine::KeyValueStore::ResetMainToMemory();
        Shipped s;
        for (const auto& info : zib::LoadData::BuildDataLoaderInfoList()) {
            if (!info.m_objLoader)
                continue;
            if (!zib::LoadData::LoadCSVFromLocal(info, false))
                std::abort();
            if (IsProgressTable(info))
                s.progressTables.push_back(info);
        }
        zib::Inventory::Instance();
        return s;
    }();
    return shipped;
}

// Back to a first launch's progress: the stored records dropped, the
// progress tables loaded again as a restart does.
void FreshProgress(const Shipped& s)
{
    zib::PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(false);
    engine::KeyValueStore::Main().DeleteKey("AchievementProgress");
    engine::KeyValueStore::Main().DeleteKey("MissionProgress");
    for (const auto& info : s.progressTables)
        if (!zib::LoadData::LoadCSVFromLocal(info, true))
            std::abort();
    zib::UserTaskManager::Instance().OnStartRunning();
    zib::PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
}

// A run's mix: mostly coins (each carries the coin reset flag), score steps,
// power-ups, weekly items, keys, jumps and rolls.
void OneEvent(zib::UserTaskManager& router, int i)
{
    switch (i % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        router.OnObtainItem(static_cast<int32_t>(Id::COIN), 1);
        break;
    case 4:
        router.OnObtainItem(static_cast<int32_t>(Id::SCORE), 37);
        break;
    case 5:
        router.OnObtainItem(static_cast<int32_t>(Id::II_BOOSTER) + (i / 10) % 5, 1);
        break;
    case 6:
        router.OnObtainItem(static_cast<int32_t>(Id::WEEKLY_EVENT_ITEM), 1);
        break;
    case 7:
        router.OnJump(i % 3);
        break;
    case 8:
        router.OnRoll(i % 3);
        break;
    default:
        router.OnObtainItem(static_cast<int32_t>(Id::PEANUT), 1);
        break;
    }
}

void BM_PickupsThroughTheRouter(benchmark::State& state)
{
    const Shipped& s = Setup();
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshProgress(s);
        zib::UserTaskManager& router = zib::UserTaskManager::Instance();
        bench::AllocationScope scope;
        state.ResumeTiming();
        for (int i = 0; i < kEventsPerBatch; ++i)
            OneEvent(router, i);
        state.PauseTiming();
        allocations += scope.Count();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEventsPerBatch);
    state.counters["achievements"] = static_cast<double>(zib::AchievementManager::Instance().AllAchievementList().size());
    state.counters["mission_sets"] = static_cast<double>(zib::MissionManager::Instance().MissionSetList().size());
    state.counters["allocs_per_event"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kEventsPerBatch);
    state.counters["set_reached"] = static_cast<double>(zib::MissionManager::Instance().CurrentMissionSetNumber());
}
BENCHMARK(BM_PickupsThroughTheRouter)->Unit(benchmark::kMillisecond);

// A jump over an obstacle kind that no goal names: the floor of one delivery
// (the achievements of that event type, the current set's three missions).
void BM_EventNobodyCounts(benchmark::State& state)
{
    const Shipped& s = Setup();
    FreshProgress(s);
    zib::UserTaskManager& router = zib::UserTaskManager::Instance();
    for (auto _ : state)
        router.OnJumpOver(static_cast<int32_t>(zib::USERTASK_ACTION_TARGET_TYPE::AT_HURDLE) + 100);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventNobodyCounts);

} // namespace
