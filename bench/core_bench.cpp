// Engine core costs: routines resumed per frame, event raises, Ref reads, and
// the frame loop's heap allocations in steady state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "support/AllocCounter.hpp"
#include "support/FrameLoop.hpp"

using namespace engine;

namespace {

class Host : public Component {};

Routine Forever(int& counter)
{
    for (;;) {
        ++counter;
        co_await NextFrame();
    }
}

Routine Timed(int& counter)
{
    for (;;) {
        ++counter;
        co_await Seconds(0.0f);
    }
}

} // namespace

// 10,000 live routines, each resumed once a frame. Time is per frame.
static void BM_RoutinesPerFrame(benchmark::State& state)
{
    Application app;
    int counter = 0;
    std::vector<Host*> hosts;
    for (int i = 0; i < 100; ++i)
        hosts.push_back(GameObject::Create("host")->AddComponent<Host>());
    for (int i = 0; i < state.range(0); ++i) {
        Host* h = hosts[static_cast<size_t>(i) % hosts.size()];
        h->StartRoutine(i % 2 ? Forever(counter) : Timed(counter));
    }
    app.Step(3); // warm up the frame's buffers
    bench::StepFrames(state, app);
    state.counters["routines"] = static_cast<double>(state.range(0));
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_RoutinesPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One raise of an event with 100 subscribers.
static void BM_EventRaise100(benchmark::State& state)
{
    Event<int> e;
    std::vector<Connection> connections;
    int sum = 0;
    for (int i = 0; i < 100; ++i)
        connections.push_back(e.Subscribe([&sum](int v) { sum += v; }));
    uint64_t allocations = 0;
    uint64_t raises = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        e.Raise(1);
        allocations += scope.Count();
        ++raises;
    }
    state.counters["allocs_per_raise"] = static_cast<double>(allocations) / static_cast<double>(raises);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise100);

// Reading through a Ref (the live check on every access).
static void BM_RefDereference(benchmark::State& state)
{
    Application app;
    std::vector<Ref<Host>> refs;
    for (int i = 0; i < 1000; ++i)
        refs.emplace_back(GameObject::Create("r")->AddComponent<Host>());
    size_t live = 0;
    for (auto _ : state) {
        for (const Ref<Host>& r : refs)
            live += r.get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_RefDereference);

// A frame of a scene of 2,000 updating components (the frame loop's own cost).
namespace {
class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override { angle += Time::deltaTime(); }
};
} // namespace

static void BM_FrameWithUpdates(benchmark::State& state)
{
    Application app;
    for (int i = 0; i < 2000; ++i)
        GameObject::Create("s")->AddComponent<Spinner>();
    app.Step(3);
    bench::StepFrames(state, app);
}
BENCHMARK(BM_FrameWithUpdates)->Unit(benchmark::kMicrosecond);

// The frame the run leans on: 2,000 updating components and 10,000 routines
// (half waiting a frame, half a timed wait of zero), nobody waiting for the
// fixed step or the end of the frame. Run with --benchmark_repetitions=9 for
// the median.
static void BM_FrameWithUpdatesAndRoutines(benchmark::State& state)
{
    Application app;
    for (int i = 0; i < 2000; ++i)
        GameObject::Create("s")->AddComponent<Spinner>();
    int counter = 0;
    std::vector<Host*> hosts;
    for (int i = 0; i < 100; ++i)
        hosts.push_back(GameObject::Create("host")->AddComponent<Host>());
    for (int i = 0; i < 10000; ++i)
        hosts[static_cast<size_t>(i) % hosts.size()]->StartRoutine(i % 2 ? Forever(counter) : Timed(counter));
    app.Step(3);
    bench::StepFrames(state, app);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameWithUpdatesAndRoutines)->Unit(benchmark::kMicrosecond);

// The counter itself: each of these is one allocation, whichever path it takes.
static void BM_AllocationCounterSeesEveryPath(benchmark::State& state)
{
    uint64_t counted = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        void* m = std::malloc(24);
        void* c = std::calloc(3, 8);
        void* r = std::realloc(nullptr, 40);
        char* d = strdup("every path");
        void* a = std::aligned_alloc(64, 128);
        auto* n = new int(7);
        auto* v = new int[9];
        struct alignas(64) Wide {
            char bytes[64];
        };
        auto* w = new Wide;
        counted += scope.Count();
        for (void* p : {m, c, r, static_cast<void*>(d), a, static_cast<void*>(n), static_cast<void*>(v),
                        static_cast<void*>(w)})
            benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        delete w;
        delete[] v;
        delete n;
        std::free(a);
        std::free(d);
        std::free(r);
        std::free(c);
        std::free(m);
    }
    state.counters["allocs_of_8"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllocationCounterSeesEveryPath);
