#include <gtest/gtest.h>

#include <string>

#include "data/item/ItemPredefinedId.hpp"
#include "engine/app/DesktopBackend.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/ingame/GameUIManager.hpp"

using namespace zib;
using testsupport::MainSceneHarness;

namespace {

// The run's screens as a player sees them in the default 540x960 window, in a Latin, a Thai and a Japanese
// language; the frames advance by a fixed step, so each picture is the same on every machine.
class ScreensGolden : public ::testing::TestWithParam<const char*> {
protected:
    std::string Name(const char* screen) const { return std::string(screen) + "_" + GetParam(); }
};

} // namespace

TEST_P(ScreensGolden, HudPauseContinueAndResult)
{
    MainSceneHarness h(MainSceneHarness::Options::GoldenWindow(GetParam()));
    ASSERT_TRUE(h.window);
    auto start = h.ui.Click("LobbyUI/Lobby/Main/Start");
    ASSERT_TRUE(start) << start;
    h.runner()->SetInvicible(1000.0f, false, false);
    h.Advance(2.0);
    h.hub()->ObtainItem(static_cast<int32_t>(ITEM_PREDEFINED_ID::II_VACUUM_CLEANER));
    h.hub()->ObtainItem(static_cast<int32_t>(ITEM_PREDEFINED_ID::II_SHOES));
    for (int i = 0; i < 37; ++i)
        h.hub()->ObtainCoin();
    h.Advance(1.0);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("hud")));

    auto pause = h.ui.Click("GameUI/Running/Pause");
    ASSERT_TRUE(pause) << pause;
    h.Advance(0.5);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("pause")));
    auto resume = h.ui.Click("GameUI/Pause/Screen/Panel/Resume");
    ASSERT_TRUE(resume) << resume;
    h.Advance(3.5);

    h.runner()->SetInvicible(0.0f, false, false);
    h.runner()->SetState(ZibRunnerController::State::Death);
    h.Advance(1.0);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("continue")));

    // A tap outside the panel declines.
    auto blank = h.ui.TapAt({270.0f, 930.0f});
    ASSERT_TRUE(blank) << blank;
    h.Advance(4.0);
    EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name("result")));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensGolden, ::testing::Values("English", "Thai", "Japanese"));
