#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/DesktopBackend.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "support/MainSceneHarness.hpp"

using testsupport::MainSceneHarness;

namespace {

// The lobby's screens as a player sees them in the default 540x960 window, in a Latin, a Thai and a Japanese
// language, reached the way a player reaches them.
class LobbyGolden : public ::testing::TestWithParam<const char*> {
protected:
    std::string Name(const char* screen) const { return std::string("lobby_") + screen + "_" + GetParam(); }

    // Every screen on the way is a golden picture; ZIBRUN_LOBBY_SHOTS=<folder> also drops the pages that are
    // not (for looking at them while working on the lobby).
    void Shot(MainSceneHarness& h, const char* screen, bool golden = true)
    {
        h.Advance(0.5);
        if (const char* folder = std::getenv("ZIBRUN_LOBBY_SHOTS"))
            desktoptest::WritePng(h.window->lastFrame(), std::string(folder) + "/" + Name(screen) + ".png");
        if (golden) {
            EXPECT_TRUE(desktoptest::MatchesGolden(h.window->lastFrame(), Name(screen)));
        }
    }
};

} // namespace

TEST_P(LobbyGolden, LobbyStagesGuideCharactersAndVehicles)
{
    MainSceneHarness h(MainSceneHarness::Options::GoldenWindow(GetParam()));
    ASSERT_TRUE(h.window);
    Shot(h, "main");

    auto stages = h.ui.Click("LobbyUI/Lobby/Main/Stages");
    ASSERT_TRUE(stages) << stages;
    Shot(h, "stages");
    auto quests = h.ui.Click("LobbyUI/Lobby/StageUI/TabBar/Quests");
    ASSERT_TRUE(quests) << quests;
    Shot(h, "quests", false);
    ASSERT_TRUE(h.ui.PressBack());

    auto menu = h.ui.Click("LobbyUI/Lobby/Main/Menu/Button");
    ASSERT_TRUE(menu) << menu;
    Shot(h, "menu", false);
    auto guide = h.ui.Click("LobbyUI/Lobby/Main/Menu/Fold/Items/Guide");
    ASSERT_TRUE(guide) << guide;
    Shot(h, "guide");
    ASSERT_TRUE(h.ui.PressBack());

    auto characters = h.ui.Click("LobbyUI/Lobby/Main/Characters");
    ASSERT_TRUE(characters) << characters;
    Shot(h, "characters");
    auto vehicles = h.ui.Click("LobbyUI/Lobby/CharacterSetting/TabBar/Vehicles");
    ASSERT_TRUE(vehicles) << vehicles;
    Shot(h, "vehicles");
    auto wings = h.ui.Click("LobbyUI/Lobby/CharacterSetting/TabBar/Wings");
    ASSERT_TRUE(wings) << wings;
    Shot(h, "wings", false);
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyGolden, ::testing::Values("English", "Thai", "Japanese"));
