#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Scrollbar.hpp"

using namespace engine;

namespace {

// What a screen binds to a scroll view, the way scenes do: methods without arguments.
class ScrollListener : public Component {
public:
    int begins = 0, ends = 0, moves = 0;
    Vector2 last;
    void OnScrollBegin() { ++begins; }
    void OnScrollEnd() { ++ends; }
    void OnScrollRectMoved(Vector2 p)
    {
        ++moves;
        last = p;
    }
};

// A 400x400 vertical scroll view in the middle of the screen over a content
// 400 x `height` hanging from its top edge: anchored y runs from 0 (top shown)
// to height - 400 (bottom shown).
class ScrollRectTest : public uitest::UiScene {
protected:
    void Build(float height)
    {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* view = Panel("View", canvas, {0, 0}, {400, 400});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = GameObject::Create<RectTransform>("Content", view->transform());
        content = Rt(c);
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, height});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        listener = view->AddComponent<ScrollListener>();
        scroll->onBeginDrag().Bind(listener, &ScrollListener::OnScrollBegin);
        scroll->onEndDrag().Bind(listener, &ScrollListener::OnScrollEnd);
        scroll->onValueChanged().Bind(listener, &ScrollListener::OnScrollRectMoved);
        app.Step();
    }
    float Y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ScrollListener* listener = nullptr;
};

} // namespace

TEST_F(ScrollRectTest, DragsAreClampedToTheContent)
{
    Build(1000);
    scroll->SetInertia(false);
    struct Case {
        const char* what;
        float drag;
        float expected;
    } cases[] = {
        {"up a little", 100, 100},
        {"further up past the end", 800, 600},
        {"back down past the top", -900, 0},
        {"down from the top", -50, 0},
    };
    for (const Case& c : cases) {
        // The first 70 units cross the drag threshold; the move counts from there.
        std::vector<Vector2> moves{{0, 70.0f * Mathf::Sign(c.drag)}, {0, c.drag}};
        EXPECT_TRUE(ui.Drag("Canvas/View", moves));
        EXPECT_NEAR(Y(), c.expected, 1e-3f) << c.what;
        app.Step();
        EXPECT_NEAR(Y(), c.expected, 1e-3f) << c.what << " (no glide without inertia)";
    }
    EXPECT_EQ(listener->begins, 4);
    EXPECT_EQ(listener->ends, 4);
}

TEST_F(ScrollRectTest, InertiaGlidesAndDecaysByTheDecelerationRatePerSecond)
{
    Build(100000);
    std::vector<Vector2> moves(12, Vector2{0, 20});
    EXPECT_TRUE(ui.Drag("Canvas/View", moves));
    float atRelease = Y();
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 300.0f);
    app.Step(60); // one second at 60 fps
    EXPECT_GT(Y(), atRelease + 50.0f) << "it glides on";
    EXPECT_NEAR(scroll->velocity().y, v0 * std::pow(0.135f, 1.0f), v0 * 0.02f);
    scroll->StopMovement();
    float stopped = Y();
    app.Step(5);
    EXPECT_EQ(Y(), stopped);

    // A rate of 0 stops the content the moment the finger lifts.
    scroll->SetDecelerationRate(0.0f);
    EXPECT_TRUE(ui.Drag("Canvas/View", moves));
    float released = Y();
    app.Step(10);
    EXPECT_EQ(Y(), released);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, GlideStopsAtTheEnd)
{
    Build(1000);
    std::vector<Vector2> moves(8, Vector2{0, 40});
    EXPECT_TRUE(ui.Drag("Canvas/View", moves));
    app.Step(120);
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, MovesFromCodeRaiseValueChangedAndAreClamped)
{
    Build(1000);
    app.Step(3);
    EXPECT_EQ(listener->moves, 0) << "nothing moved";
    content->SetAnchoredPositionY(300);
    app.Step();
    EXPECT_EQ(listener->moves, 1);
    EXPECT_NEAR(listener->last.y, 0.5f, 1e-5f);
    app.Step(3);
    EXPECT_EQ(listener->moves, 1);
    content->SetAnchoredPositionY(900); // past the end: pulled back in the same layout phase
    app.Step();
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    EXPECT_EQ(listener->moves, 2);
    EXPECT_NEAR(listener->last.y, 0.0f, 1e-5f);
    content->SetSizeDelta({400, 1600}); // the content grows: its rectangle moved too
    app.Step();
    EXPECT_EQ(listener->moves, 3);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop)
{
    Build(1000);
    struct Case {
        float normalized, anchoredY;
    } cases[] = {{1, 0}, {0, 600}, {0.25f, 450}, {0.5f, 300}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.anchoredY, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized, 1e-5f);
    }
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysAtItsPivotSide)
{
    Build(300);
    EXPECT_TRUE(ui.Drag("Canvas/View", std::vector<Vector2>{{0, 70}, {0, 100}}));
    app.Step(30);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

// A vertical scrollbar beside the view: 20 x 400 at x 600..620, y 440..840,
// its handle in a sliding area as tall as the bar.
TEST_F(ScrollRectTest, ALinkedScrollbarFollowsAndMovesTheContent)
{
    Build(1000);
    scroll->SetInertia(false);
    GameObject* barNode = Panel("Bar", GameObject::Find("Canvas"), {250, 0}, {20, 400});
    auto* bar = barNode->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    RectTransform* handle = Rt(Stretched("Handle", Stretched("Area", barNode)));
    handle->gameObject()->AddComponent<Image>();
    bar->SetHandleRect(handle);
    std::vector<float> heard;
    bar->onValueChanged().Bind(bar, [&heard](Scrollbar&, float v) { heard.push_back(v); });
    scroll->SetVerticalScrollbar(bar);
    app.Step();
    // The top is shown: value 1, and the handle is the view's share of the content.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FLOAT_EQ(bar->size(), 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMin().y, 0.6f);
    EXPECT_FLOAT_EQ(handle->anchorMax().y, 1.0f);

    bar->SetValue(0.0f); // the bottom
    EXPECT_NEAR(Y(), 600.0f, 1e-3f);
    bar->SetValue(1.0f); // the top, as a guide page opens
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
    EXPECT_EQ(heard, (std::vector<float>{0.0f, 1.0f}));

    // Dragging the content moves the bar, without the bar moving the content back.
    heard.clear();
    EXPECT_TRUE(ui.Drag("Canvas/View", std::vector<Vector2>{{0, 70}, {0, 300}}));
    app.Step();
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_TRUE(heard.empty());

    // Grabbing the handle and pulling it down by 60 of its 240 free units.
    EXPECT_TRUE(ui.Drag("Canvas/Bar", std::vector<Vector2>{{0, -60}}));
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(Y(), 450.0f, 1e-2f);
    // A press on the bar below the handle brings the handle's centre there.
    EXPECT_TRUE(ui.TapAt({610, 450}));
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4f);
    EXPECT_NEAR(Y(), 600.0f, 1e-2f);

    bar->SetNumberOfSteps(3);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "NaN is refused";
}
