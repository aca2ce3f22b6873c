/*
 * Checks that the screens of a run fit the window on three screen shapes. Each shape starts its
 * own harness at that size, and the test then walks one path through it: lobby, running, pause,
 * crash, continue offer, result, home. The steps depend on each other, since each screen is
 * reached by pressing something on the one before, so the presses that lead on are ASSERTs and the
 * position checks are EXPECTs. OnScreen does the measuring in screen pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/ingame/Result.hpp"

using namespace zib;
using namespace ingametest;

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
    // Expected matchWidthOrHeight of the four canvases: 0 follows the width, 1 the height.
    float match;
    // Expected scale of the result panel once its pop-in has come to rest.
    float panelScale;
};

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

// Inside the screen with the safe margin.
::testing::AssertionResult OnScreen(MainSceneHarness& h, const std::string& path)
{
    GameObject* go = h.ui.Find(path);
    if (!go)
        return ::testing::AssertionFailure() << path << " is missing";
    const engine::Rect r = engine::RectTransform::Of(go->transform())->ScreenRect();
    const float w = static_cast<float>(engine::Screen::width());
    const float hgt = static_cast<float>(engine::Screen::height());
    // Half a pixel of slack on each side absorbs rounding: on a 720 wide screen a right edge of
    // 720.4 passes and 720.6 fails.
    if (r.xMin() < -0.5f || r.yMin() < -0.5f || r.xMax() > w + 0.5f || r.yMax() > hgt + 0.5f)
        return ::testing::AssertionFailure() << path << " leaves the screen: " << r.xMin() << ", " << r.yMin() << " .. "
                                             << r.xMax() << ", " << r.yMax();
    return ::testing::AssertionSuccess();
}

} // namespace

// A phone of the layout's shape, a tall phone and a tablet: the canvases follow the width on the phones and the
// height on the tablet, so every screen fits whole and each button can be pressed.
TEST_P(ScreenShapes, EveryScreenFitsAndItsButtonsCanBePressed)
{
    const Shape& s = GetParam();
    MainSceneHarness::Options o;
    o.screenWidth = s.width;
    o.screenHeight = s.height;
    MainSceneHarness h(o);
    for (const char* canvas : {"GameUI", "LobbyUI", "PopupUI", "TopUI"})
        EXPECT_FLOAT_EQ(h.ui.Find(canvas)->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), s.match) << canvas;
    EXPECT_TRUE(OnScreen(h, "LobbyUI/Lobby/Main/Start"));
    StartRun(h);
    for (const char* hud : {"GameUI/Running/Pause", "GameUI/Running/Score", "GameUI/Running/Coins",
                            "GameUI/Running/Items", "GameUI/Running/Stage"})
        EXPECT_TRUE(OnScreen(h, hud));
    ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
    h.Advance(0.3);
    EXPECT_TRUE(OnScreen(h, "GameUI/Pause/Screen/Panel"));
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Resume"));
    h.Advance(3.2);
    Die(h);
    h.Advance(0.7);
    EXPECT_TRUE(OnScreen(h, "GameUI/Continue/Panel"));
    ASSERT_TRUE(TapOutside(h));
    h.Advance(0.5);
    // Compared without slack for an animation under way, so the half second above has to outlast
    // the pop-in.
    EXPECT_FLOAT_EQ(h.hub()->i_objResultUI->i_rtfmPopIn->localScale().x, s.panelScale);
    for (const char* button : {"Buttons/Home/Button", "Buttons/Shop/Button", "Buttons/Play/Button", "Me", "Store",
                               "AdRewardVideo", "ScorePanel", "Stars", "State"})
        EXPECT_TRUE(OnScreen(h, std::string("GameUI/Result/") + button));
    auto home = h.ui.Click("GameUI/Result/Buttons/Home/Button");
    EXPECT_TRUE(home) << home;
}

// A 9:16 layout fitted to the tablet's width of 1536 would be about 2731 high, more than its 2048,
// hence match 1 there. The names become part of the test names, so they must stay unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{"Phone16x9", 720, 1280, 0.0f, 1.0f},
                                           Shape{"TallPhone", 1080, 2340, 0.0f, 1.0f},
                                           Shape{"Tablet4x3", 1536, 2048, 1.0f, 0.9f}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });
