#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/app/Application.hpp"
#include "support/AllocCounter.hpp"

namespace bench {

// The logic time of `frames` whole frames and the heap allocations they make, reported as counters: median,
// p99, p99.9 and max frame time in microseconds, allocations per frame and how many frames allocated at all.
inline void MeasureFrames(benchmark::State& state, engine::Application& app, int frames)
{
    std::vector<double> micros(static_cast<size_t>(frames));
    uint64_t allocations = 0;
    uint64_t framesWithAllocations = 0;
    for (int i = 0; i < frames; ++i) {
        AllocationScope scope;
        const auto t0 = std::chrono::steady_clock::now();
        app.Step();
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t n = scope.Count();
        allocations += n;
        framesWithAllocations += n > 0;
        micros[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double p) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(p * static_cast<double>(micros.size() - 1) + 0.5))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p99_9_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations);
}

} // namespace bench
