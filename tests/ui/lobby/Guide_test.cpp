/*
 * Tests three things reached from the lobby: the guide popup with its pages, the touch layer and
 * the entries of the fold-out menu. The tests press the real buttons and read the outcome from
 * shown objects, labels and the back stack. Calls that would leave the game, such as game services
 * and web pages, end in recorders whose lists are compared afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "engine/core/Settings.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/lobby/GuidePopup.hpp"
#include "ui/lobby/LobbyMain.hpp"
#include "ui/lobby/UITestLayer.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kGuide = "PopupUI/Popups/GuidePopup";
constexpr const char* kMenu = "LobbyUI/Lobby/Main/Menu";

// Presses the menu button on every call, so it counts on the menu being folded when it starts. The
// half second lets the fold open before its item is pressed.
void OpenGuide(MainSceneHarness& h)
{
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Button"));
    h.Advance(0.5);
    auto guide = h.ui.Click(std::string(kMenu) + "/Fold/Items/Guide");
    ASSERT_TRUE(guide) << guide;
}

std::string Page(MainSceneHarness& h) { return *h.ui.PlainText(std::string(kGuide) + "/Panel/Pager/Page"); }

// One object stands in for both services and keeps a single list, so the order of calls across the
// two interfaces can be checked too.
struct ServicesProbe final : IGameServicesMenu, IMoreGamePanel {
    std::vector<std::string> calls;
    void ShowAchievementUI() override { calls.push_back("achievements"); }
    void ShowLeaderboardUI() override { calls.push_back("leaderboard"); }
    void Open() override { calls.push_back("more games"); }
};

} // namespace

TEST(Guide, ItOpensOnTheControlsAndItsArrowsStopAtBothEnds)
{
    MainSceneHarness h;
    OpenGuide(h);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "GuidePopup"}));
    EXPECT_EQ(*h.ui.PlainText(std::string(kGuide) + "/Panel/Ribbon/Title"), "How to Play");
    EXPECT_EQ(Page(h), "Controls");
    EXPECT_TRUE(h.Shown(std::string(kGuide) + "/Panel/View/Content/Area/Control"));
    EXPECT_FALSE(h.Shown(std::string(kGuide) + "/Panel/View/Content/Area/Item"));

    // Left on the first page, right on the last: nothing.
    auto* guide = h.ui.Find(kGuide)->GetComponent<GuidePopup>();
    // The press itself must succeed: the arrow stays pressable at the end and just has no effect.
    ASSERT_TRUE(h.ui.Click(std::string(kGuide) + "/Panel/Pager/Left"));
    EXPECT_EQ(guide->currentTab, GuidePopup::TAB_TYPE::CONTROL);
    // Three presses for two moves: Controls to Power-ups, Power-ups to Upgrades, and a last one
    // that stays on Upgrades.
    const std::vector<std::string> rightwards = {"Power-ups", "Upgrades", "Upgrades"};
    for (const std::string& expected : rightwards) {
        ASSERT_TRUE(h.ui.Click(std::string(kGuide) + "/Panel/Pager/Right"));
        EXPECT_EQ(Page(h), expected);
    }
    EXPECT_EQ(guide->currentTab, GuidePopup::TAB_TYPE::UPGRADE);
    EXPECT_TRUE(h.Shown(std::string(kGuide) + "/Panel/View/Content/Area/Upgrade"));
    // The scroll area has one height for the controls page and another for the rest, so turning a
    // page has to resize it. The check after reopening covers the way back.
    EXPECT_FLOAT_EQ(guide->scrollArea->rect().height, GuidePopup::kOtherAreaHeight);
    EXPECT_EQ(*h.ui.PlainText(std::string(kGuide) + "/Panel/View/Content/Area/Upgrade/Row4/Text"),
              "Double score: each upgrade keeps your points doubled longer.");

    // Closed on the last page, it opens on the first again.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    OpenGuide(h);
    EXPECT_EQ(Page(h), "Controls");
    // Uses the pointer found before the popup was closed, so the test relies on the popup being
    // hidden and shown again, not rebuilt.
    EXPECT_FLOAT_EQ(guide->scrollArea->rect().height, GuidePopup::kControlAreaHeight);
    ASSERT_TRUE(h.ui.Click(std::string(kGuide) + "/Panel/Close"));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST(Guide, TheTouchLayerOpensOnceAndClosesOnATouchOnlyWhileTouchIsOn)
{
    MainSceneHarness h;
    auto* lobbyMain = h.ui.Find("LobbyUI/Lobby/Main")->GetComponent<LobbyMain>();
    // Taken from the reference LobbyMain holds, so the check below also proves that this reference
    // is set.
    UITestLayer* layer = lobbyMain->i_objUITestLayer.get();
    ASSERT_TRUE(layer);
    EXPECT_FALSE(h.Shown("LobbyUI/Lobby/UITestLayer"));
    layer->Open();
    // The second Open must add nothing: the back stack would otherwise hold the layer twice.
    layer->Open();
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "UITestLayer"}));
    layer->DisableTouch();
    // With touch off even a direct Close is ignored, not just a tap.
    layer->Close();
    EXPECT_TRUE(h.Shown("LobbyUI/Lobby/UITestLayer"));
    ASSERT_TRUE(h.ui.TapAnywhere());
    EXPECT_TRUE(h.Shown("LobbyUI/Lobby/UITestLayer")) << "touch off: a tap keeps it";
    layer->EnableTouch();
    ASSERT_TRUE(h.ui.TapAnywhere());
    EXPECT_FALSE(h.Shown("LobbyUI/Lobby/UITestLayer"));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    // Opened again after a close, to show that the layer can be reused and that the back button
    // closes it as well.
    layer->Open();
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST(Guide, TheMenuReachesTheGameServicesTheOtherGamesAndThePublishersPage)
{
    MainSceneHarness h;
    auto probe = std::make_shared<ServicesProbe>();
    // Both hooks share ownership of the same probe and stay in place until the test ends, with the
    // test's own pointer still able to read the calls.
    ScopedHook<IGameServicesMenu> services(probe);
    ScopedHook<IMoreGamePanel> panel(probe);
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Button"));
    h.Advance(0.5);
    EXPECT_FALSE(h.Shown("LobbyUI/Lobby/Main/GameServicesButtons"));
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Fold/Items/GameServices"));
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/GameServicesButtons/Achievements"));
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/GameServicesButtons/Leaderboard"));
    // The same menu entry toggles the two service buttons: the first press showed them, this one
    // hides them.
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Fold/Items/GameServices"));
    EXPECT_FALSE(h.Shown("LobbyUI/Lobby/Main/GameServicesButtons"));
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Fold/Items/MoreGames"));
    EXPECT_EQ(probe->calls, (Names{"achievements", "leaderboard", "more games"}));

    // Offline the other games wait: the network notice instead.
    h.SetOnline(false);
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Fold/Items/MoreGames"));
    // Still the three calls from before, so the press made offline never reached the panel.
    EXPECT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/OK/OK"));
    // Back online before the publisher's page is tried, so that the network notice can't interfere
    // with that step.
    h.SetOnline(true);

    // Overrides the setting for the rest of this scope, so the expected address doesn't depend on
    // the configured one.
    engine::ScopedSetting page("urls.publisher_page", "https://store.example.com/developer?id=Orvale+Games");
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Button"));
    h.Advance(0.5);
    ASSERT_TRUE(h.ui.Click(std::string(kMenu) + "/Fold/Items/Publisher"));
    // An ASSERT, because front() on an empty list is undefined. A size of 1 also shows that none
    // of the earlier entries opened a page.
    ASSERT_EQ(h.urls->Asked().size(), 1u);
    EXPECT_EQ(h.urls->Asked().front(), "https://store.example.com/developer?id=Orvale+Games");
}
