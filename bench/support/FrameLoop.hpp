#pragma once

#include <benchmark/benchmark.h>

#include "engine/app/Application.hpp"
#include "support/AllocCounter.hpp"

namespace bench {

// The benchmark loop of a whole frame: one Step an iteration, with the heap
// allocations of the steps reported as "allocs_per_frame".
inline void StepFrames(benchmark::State& state, engine::Application& app)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        AllocationScope scope;
        app.Step();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace bench
