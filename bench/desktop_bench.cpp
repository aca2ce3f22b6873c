// Whole desktop frames on the GL driver at hand (llvmpipe on the build
// machines), offscreen: a busy scene of 300 meshes under fog and the sun, and
// a UI of 200 widgets with 2,000 glyphs over it. Reports frames per second,
// the median frame time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/render/gl/WorldRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/draw/UiRenderer.hpp"
#include "support/AllocCounter.hpp"

using namespace engine;

namespace {

// Builds one fixed offscreen scene and times whole frames of it through a real desktop backend.
// The benchmark creates the backend, hands it to the Application, fills the world and then steps
// frames. Each timed frame is a step followed by a finish on the same window, so both fall inside
// its time and its allocation count. The order matters: environment first, then backend,
// application, scene and untimed warm-up. The per-frame times are kept so that the reported rate
// comes from their median, which a few slow frames hardly move.
void BuildBusyScene()
{
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -12});
    cam->transform()->SetRotation(Quaternion::Euler(15, 0, 0));
    auto* camera = cam->AddComponent<Camera>();
    camera->SetFog(true);
    camera->SetFogDistances(20, 90);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    // Low-poly props, as the game's toy-town models are.
    std::shared_ptr<Mesh> meshes[3] = {Primitives::Box(), Primitives::Sphere(0.5f, 12, 8), Primitives::Cylinder(0.5f, 2.0f, 12)};
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 10; ++i)
        materials.push_back(std::make_shared<Material>("M", Color(0.3f + 0.07f * i, 0.8f - 0.05f * i, 0.5f)));
    // With the ground plane these 299 props make 300 meshes. They stand ten to a row from x -9 to
    // 9, with rows 3 apart, so i = 298 lands in row 29 at z = 87. Mesh repeats every 3 and
    // material every 10, which gives 30 different pairings and keeps neighbours from sharing both.
    for (int i = 0; i < 299; ++i) {
        GameObject* go = GameObject::Create("Prop");
        go->transform()->SetPosition({static_cast<float>(i % 10) * 2.0f - 9.0f, 0.5f, static_cast<float>(i / 10) * 3.0f});
        go->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % 3]);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 10)]);
    }
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Plane(40, 120, 8, 24));
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Ground", Color::gray()));

    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    // Both casts to RectTransform hold because the node is created with that transform type; a
    // plain Create would make them invalid.
    auto node = [](GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create<RectTransform>("Node", parent->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(size);
        static_cast<RectTransform*>(go->transform())->SetAnchoredPosition(pos);
        return go;
    };
    // 160 tiles and 40 lines of 50 characters: 200 widgets, 2,000 glyphs.
    for (int i = 0; i < 160; ++i)
        node(canvas, {static_cast<float>(i % 16) * 44.0f - 330.0f, 600.0f - static_cast<float>(i / 16) * 44.0f}, {40, 40})
            ->AddComponent<Image>()
            ->SetColor(Color(0.2f, 0.4f, 0.9f, 0.6f));
    // The text must stay 50 characters long, spaces included, for 40 lines to come to 2,000.
    const std::string line = "Score 0123456789 Coins 9876543210 Stage ABCDEFGHIJ";
    for (int i = 0; i < 40; ++i) {
        auto* t = node(canvas, {0.0f, 140.0f - static_cast<float>(i) * 20.0f}, {700, 20})->AddComponent<Text>();
        t->SetText(line);
        t->SetFontSize(16);
        t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    }
}

void BM_DesktopFrame(benchmark::State& state)
{
    Log::SetMinimumLevel(LogLevel::Warning);
    // The last argument of 0 keeps a value already set in the environment, so a caller can still
    // pick another driver. Both variables must be in place before the backend is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DesktopOptions o;
    o.audio = false;
    std::string error;
    auto backend = DesktopBackend::Create(o, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The raw pointer is taken before ownership moves into the application, since backend is empty
    // afterwards. It may be used only while app is alive.
    DesktopBackend* window = backend.get();
    Application app({}, std::move(backend));
    BuildBusyScene();
    // No frame-rate wait: the frame's own cost is measured.
    Time::SetTargetFrameRate(100000);
    // Twenty untimed frames keep first-frame costs out of the samples and the allocation count.
    app.Step(20);

    std::vector<double> times;
    // Room for 65,536 samples is taken up front, and the loop stops recording at capacity, so the
    // vector never grows while frames are being timed.
    times.reserve(1 << 16);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench::AllocationScope scope;
        app.Step();
        window->Finish();
        allocations += scope.Count();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const double median = times.empty() ? 0.0 : times[times.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // These figures are read once after the loop, so they are not averages over the run.
    state.counters["draw_calls"] = window->worldStats().drawCalls + window->uiStats().drawCalls;
    state.counters["glyphs"] = window->uiStats().glyphs;
    state.counters["widgets"] = window->uiStats().items;
    state.counters["meshes"] = window->worldStats().drawCalls;
}
BENCHMARK(BM_DesktopFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
