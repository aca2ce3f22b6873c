#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/services/AdManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/net/CurlHttpClient.hpp"
#include "engine/platform/FakeAdService.hpp"
#include "engine/platform/MemoryAnalytics.hpp"
#include "engine/platform/Services.hpp"
#include "engine/resources/ImageCodec.hpp"
#include "support/AllocCounter.hpp"
#include "support/FrameLoop.hpp"

namespace {

engine::ImageRGBA8 Noise(int w, int h)
{
    engine::ImageRGBA8 image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    uint32_t x = 12345;
    for (uint8_t& b : image.pixels) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>((x >> 24) & 0xf0); // some structure, like real art
    }
    return image;
}

// A frame of a game that has services hooked into its loop and nothing in
// flight: the HTTP poll and the services' queues must cost (and allocate) nothing.
void BM_IdleFrameWithServicesHooked(benchmark::State& state)
{
    engine::Log::SetEnabled(false);
    engine::ScopedServices services;
    engine::Application app;
    auto& http = static_cast<engine::CurlHttpClient&>(engine::Services::GetHttpClient());
    http.Get("ftp://refused.example/", nullptr, [](const engine::HttpResponse&) {});
    engine::Services::Emplace<engine::FakeAdService>();
    engine::GameObject::Create("AdManager")->AddComponent<zib::AdManager>();
    app.Step(10);
    bench::StepFrames(state, app);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_IdleFrameWithServicesHooked);

// A frame while a rewarded request waits for its ad (the 10 s wait's 0.01 s steps).
void BM_FrameWhileAnAdIsAwaited(benchmark::State& state)
{
    engine::Log::SetEnabled(false);
    engine::ScopedServices services;
    engine::Application app;
    engine::Services::Emplace<engine::FakeAdService>();
    auto* manager = engine::GameObject::Create("AdManager")->AddComponent<zib::AdManager>();
    app.Step();
    uint64_t allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (frames % 300 == 0) { // a new request before the wait ends
            state.PauseTiming();
            manager->CheckAndShowRewardAds([](zib::AdManager::eRewardAdResult) {});
            state.ResumeTiming();
        }
        ++frames;
        bench::AllocationScope scope;
        app.Step();
        allocations += scope.Count();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_FrameWhileAnAdIsAwaited);

void BM_DecodePng(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    std::vector<uint8_t> png = *engine::ImageCodec::EncodePng(Noise(side, side));
    for (auto _ : state) {
        std::optional<engine::ImageRGBA8> image = engine::ImageCodec::Decode(png);
        benchmark::DoNotOptimize(image);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(png.size()));
    state.counters["png_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodePng)->Arg(64)->Arg(256)->Arg(1024);

void BM_EncodePng(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    engine::ImageRGBA8 image = Noise(side, side);
    for (auto _ : state) {
        std::optional<std::vector<uint8_t>> png = engine::ImageCodec::EncodePng(image);
        benchmark::DoNotOptimize(png);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(image.pixels.size()));
}
BENCHMARK(BM_EncodePng)->Arg(64)->Arg(256);

// A huge claimed size is refused from the header: the cost must not grow with it.
void BM_RefuseHugeHeader(benchmark::State& state)
{
    std::vector<uint8_t> png = *engine::ImageCodec::EncodePng(Noise(2, 2));
    // Rewrite the IHDR size to 100000 x 100000.
    for (int at : {16, 20}) {
        png[at] = 0x00;
        png[at + 1] = 0x01;
        png[at + 2] = 0x86;
        png[at + 3] = 0xa0;
    }
    for (auto _ : state) {
        std::optional<engine::ImageRGBA8> image = engine::ImageCodec::Decode(png);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_RefuseHugeHeader);

} // namespace
