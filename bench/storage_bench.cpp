#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/AllocCounter.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kChangedKeys = 60;

// A save as the game makes one after a run: 60 changed keys, two thirds of them
// counters and one third texts, into a store file on disk.
void BM_SaveSixtyChangedKeys(benchmark::State& state)
{
    fs::path dir = fs::temp_directory_path() / engine::StrCat("zibrun-bench-store-", static_cast<long>(getpid()));
    fs::remove_all(dir);
    uint64_t allocations = 0;
    {
        engine::KeyValueStore store(dir / "prefs.db");
        if (!store.IsPersistent()) {
            state.SkipWithError("the store did not open");
            return;
        }
        std::vector<std::string> keys;
        for (int k = 0; k < kChangedKeys; ++k)
            keys.push_back(engine::StrCat(k % 3 == 2 ? "text." : "count.", k));
        std::string text;
        int32_t round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (int k = 0; k < kChangedKeys; ++k) {
                if (k % 3 == 2) {
                    text = engine::StrCat("owned:skin_", k, ";round:", round);
                    store.SetString(keys[k], text);
                } else {
                    store.SetInt(keys[k], round * 100 + k);
                }
            }
            state.ResumeTiming();
            bench::AllocationScope scope;
            bool ok = store.Save();
            allocations += scope.Count();
            if (!ok) {
                state.SkipWithError("a save failed");
                break;
            }
        }
    }
    fs::remove_all(dir);
    state.counters["allocs_per_save"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kChangedKeys);
}

} // namespace

// Wall time: the fsync of each commit is the larger part of a save.
BENCHMARK(BM_SaveSixtyChangedKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();
