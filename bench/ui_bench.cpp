/*
 * Measures three costs of one 300-graphic UI screen: a forced layout pass, finding what lies
 * topmost at a point, and whole frames in which nothing changes. Each benchmark turns logging off,
 * creates an Application, builds a new screen and steps a few frames before timing, so start-up
 * work stays outside the measured loop. The screen keeps just its grid and a graphic count: the
 * layout benchmark changes the first, and all three report the second as widgets.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/AllocCounter.hpp"
#include "support/FrameLoop.hpp"

using namespace engine;

namespace {

// The cast is unchecked, so go must have been created with a RectTransform, as Node does.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* Node(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size)
{
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent->transform() : nullptr);
    Rt(go)->SetSizeDelta(size);
    Rt(go)->SetAnchoredPosition(pos);
    return go;
}

// A store-like screen of 300 graphics: a top bar of 5 captioned buttons, a
// scrolling grid of 94 cards (frame button, icon, caption), and a popup canvas
// with a blocker.
struct Screen300 {
    GridLayoutGroup* grid = nullptr;
    int graphics = 0;

    Screen300()
    {
        GameObject* canvas = Node("Store", nullptr, {}, {100, 100});
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* bar = Node("Bar", canvas, {0, 580}, {700, 100});
        bar->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
        for (int i = 0; i < 5; ++i) {
            GameObject* b = Node("Tab" + std::to_string(i), bar, {}, {130, 90});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            Node("Caption", b, {}, {120, 40})->AddComponent<Text>()->SetText("Tab " + std::to_string(i));
            graphics += 2;
        }
        GameObject* view = Node("View", canvas, {0, -60}, {700, 1100});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        ++graphics;
        GameObject* content = Node("Content", view, {}, {700, 100});
        // Anchors and pivot sit at the top centre, so when the fitter changes the height the
        // content grows downwards and its top edge stays put.
        Rt(content)->SetAnchors({0.5f, 1}, {0.5f, 1});
        Rt(content)->SetPivot({0.5f, 1});
        grid = content->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({160, 200});
        grid->SetSpacing({10, 10});
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(Rt(content));
        scroll->SetHorizontal(false);
        for (int i = 0; i < 94; ++i) {
            GameObject* card = Node("Card" + std::to_string(i), content, {}, {160, 200});
            card->AddComponent<Image>();
            card->AddComponent<Button>();
            Node("Icon", card, {0, 20}, {100, 100})->AddComponent<Image>();
            Text* t = Node("Price", card, {0, -70}, {150, 40})->AddComponent<Text>();
            t->SetText(std::to_string(100 * (i + 1)));
            graphics += 3;
        }
        GameObject* popup = Node("Popup", nullptr, {}, {100, 100});
        popup->AddComponent<Canvas>()->SetSortingOrder(10);
        GameObject* blocker = Node("Blocker", popup, {}, {100, 100});
        Rt(blocker)->StretchToParent();
        blocker->AddComponent<Image>()->SetColor(Color::clear());
        // Inactive, yet still counted, so the widgets figure includes it.
        blocker->SetActive(false);
        ++graphics;
        // Tabs give 10, the view 1, the cards 282 and the blocker 1, together 294, so six Deco
        // images fill up to 300. The loop absorbs a change in the number of tabs or cards only
        // while their sum stays at or below 300.
        while (graphics < 300) {
            Node("Deco" + std::to_string(graphics), canvas, {-300, -600}, {20, 20})->AddComponent<Image>();
            ++graphics;
        }
    }
};

void BM_LayoutWholeScreen(benchmark::State& state)
{
    Log::SetEnabled(false);
    Application app;
    Screen300 screen;
    app.Step(2);
    // Equals the spacing the constructor gave the grid, so the first iteration sets 11 and is
    // already a real change.
    float spacing = 10.0f;
    for (auto _ : state) {
        // A change every time, so the whole canvas is laid out again.
        spacing = spacing == 10.0f ? 11.0f : 10.0f;
        screen.grid->SetSpacing({spacing, spacing});
        UiSystem::Get().UpdateLayout();
    }
    state.counters["widgets"] = screen.graphics;
    Log::SetEnabled(true);
}

void BM_HitTest(benchmark::State& state)
{
    Log::SetEnabled(false);
    Application app;
    Screen300 screen;
    app.Step(2);
    std::vector<Vector2> points;
    // Gives 32 points, x from 90 to 630 in steps of 180 and y from 80 to 1200 in steps of 160.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            points.push_back({90.0f + 180.0f * static_cast<float>(x), 80.0f + 160.0f * static_cast<float>(y)});
    size_t hits = 0;
    for (auto _ : state)
        for (Vector2 p : points)
            hits += UiSystem::Get().RaycastTopmost(p) != nullptr;
    benchmark::DoNotOptimize(hits);
    // One item is one raycast, so the item rate is per point while the reported time covers all
    // 32.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
    state.counters["widgets"] = screen.graphics;
    Log::SetEnabled(true);
}

// Whole frames of an unchanged screen: the layout pass only checks its inputs.
void BM_UnchangedScreenFrame(benchmark::State& state)
{
    Log::SetEnabled(false);
    Application app;
    Screen300 screen;
    app.Step(10);
    // Read after the warm-up frames, so their rebuilds are subtracted and relayouts holds the
    // loop's own; 0 means the layout was never rebuilt while timing.
    uint64_t rebuildsBefore = UiSystem::Get().layoutRebuildCount();
    bench::StepFrames(state, app);
    state.counters["relayouts"] = static_cast<double>(UiSystem::Get().layoutRebuildCount() - rebuildsBefore);
    state.counters["widgets"] = screen.graphics;
    Log::SetEnabled(true);
}

} // namespace

BENCHMARK(BM_LayoutWholeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnchangedScreenFrame)->Unit(benchmark::kMicrosecond);
