/*
 * Drives the lobby's main panel through a simulated main scene and checks what its buttons, its ad
 * offer and its cat display do. The tests here build a MainSceneHarness, press objects by their
 * path, let frames pass, and then read the back stack, the shown objects and the singletons that
 * the press should have changed. Tests that need an ad put a HandAnsweredAds behind a ScopedHook,
 * so the result of an ad arrives only when the test calls Answer. A run or a popup covers the
 * panel, so a test has to return to the lobby before it can press the panel's buttons again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/content/StageDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "data/hooks/Hook.hpp"
#include "data/item/Inventory.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/progress/MyInfo.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/lobby/LobbyCharacter.hpp"
#include "ui/lobby/LobbyUIManager.hpp"

using namespace zib;
using testsupport::HandAnsweredAds;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;

namespace {

constexpr const char* kMain = "LobbyUI/Lobby/Main";
constexpr const char* kStart = "LobbyUI/Lobby/Main/Start";
constexpr const char* kAd = "LobbyUI/Lobby/Main/Ad";
constexpr const char* kConfirm = "PopupUI/Dialogs/ConfirmPopup";

} // namespace

TEST(LobbyMain, ItsShowAndHideAreRaisedOnceForEachCoveringAndUncovering)
{
    MainSceneHarness h;
    EXPECT_TRUE(h.Shown(kMain));
    // The handlers capture this vector by reference, so it is declared before the two connections
    // and outlives them.
    std::vector<std::string> trace;
    engine::Connection show = LobbyUIManager::Event_OnLobbyMainShow().Subscribe([&] { trace.push_back("show"); });
    engine::Connection hide = LobbyUIManager::Event_OnLobbyMainHide().Subscribe([&] { trace.push_back("hide"); });

    // A run leaves the lobby: hidden once, and its canvas goes off.
    auto start = h.ui.Click(kStart);
    ASSERT_TRUE(start) << start;
    // The whole trace is compared, not just its last entry, so a second "hide" raised by the same
    // press would fail here.
    EXPECT_EQ(trace, Names{"hide"});
    EXPECT_FALSE(h.Shown("LobbyUI"));
    // The list runs from the oldest entry to the newest, so front() is the base of the stack: the
    // run has taken the lobby's place there.
    EXPECT_EQ(h.BackStack().front(), "Running");

    // Back from the run: the lobby opens once, alone on the stack.
    h.uiManager()->StartLobby();
    EXPECT_EQ(trace, (Names{"hide", "show"}));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_TRUE(h.Shown(kMain));

    // The quit question covers the panel; declining uncovers it.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(trace, (Names{"hide", "show", "hide"}));
    EXPECT_FALSE(h.Shown(kMain));
    auto cancel = h.ui.Click(std::string(kConfirm) + "/Panel/Exit/Cancel");
    ASSERT_TRUE(cancel) << cancel;
    EXPECT_EQ(trace, (Names{"hide", "show", "hide", "show"}));
    EXPECT_TRUE(h.Shown(kMain));
}

TEST(LobbyMain, TheStartButtonPlaysTheFirstStageNotClearedOrTheLastOnceAllAre)
{
    MainSceneHarness h;
    const int32_t stages = StageDataManager::Instance().GetMaximumNumberOfStages();
    // The case with two stages cleared expects stage id 2, which exists only when the table has at
    // least three rows.
    ASSERT_GE(stages, 3);
    // Stage ids start at 0, so the number of cleared stages is also the id of the first one not
    // cleared. With 10 stages, 2 cleared gives stage 2 and 9 cleared gives stage 9, while 10 or 17
    // cleared are both held at the last id, 9.
    struct Case {
        int64_t cleared;
        int32_t stage;
    };
    // In rising order: the cleared count never falls.
    const Case cases[] = {{0, 0}, {2, 2}, {stages - 1, stages - 1}, {stages, stages - 1}, {stages + 7, stages - 1}};
    for (const Case& c : cases) {
        MyInfo::Instance().SetMyTopStage(c.cleared);
        auto start = h.ui.Click(kStart);
        ASSERT_TRUE(start) << start;
        EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, c.stage) << "cleared " << c.cleared;
        EXPECT_FALSE(DynamicPlatform::Instance()->is_challengeMode);
        // The lobby canvas is off during a run, so each case goes back before the next one presses
        // the start button.
        h.uiManager()->StartLobby();
        h.Frames(1);
    }
}

TEST(LobbyMain, AfterAChallengeRunTheStartButtonStartsAChallengeAgain)
{
    MainSceneHarness h;
    // Set by hand to stand for a challenge run that has just ended. The press must leave the flag
    // as it is, because the start button starts whichever mode was played last.
    DynamicPlatform::Instance()->is_challengeMode = true;
    auto start = h.ui.Click(kStart);
    ASSERT_TRUE(start) << start;
    EXPECT_TRUE(DynamicPlatform::Instance()->is_challengeMode);
}

TEST(LobbyMain, TheAdButtonShowsItsRewardOrIsHiddenWhenTheRewardCannotBeRead)
{
    struct Case {
        const char* value;
        bool shown;
        const char* count;
    };
    // A readable value is an item name, a colon and a positive count. The hidden cases cover a
    // missing count, an unknown name, a negative count, a count that is not a number, and a number
    // where the name belongs.
    const Case cases[] = {
        {"PEANUT:3", true, "x3"}, {"COIN:250", true, "x250"}, {"PEANUT", false, ""},
        {"SNAIL:2", false, ""},   {"COIN:-5", false, ""},     {"", false, ""},
        {"COIN:x", false, ""},    {"2:5", false, ""},
    };
    MainSceneHarness h;
    for (const Case& c : cases) {
        testsupport::SetConfig(LobbyUIManager::configKey, c.value);
        // Init is run again after each change of the value, so that the button is set up from the
        // new reward.
        LobbyUIManager::Instance()->Init();
        EXPECT_EQ(h.Shown(kAd), c.shown) << c.value;
        // The texts are checked only for a visible button; what a hidden one still holds does not
        // matter to the player.
        if (c.shown) {
            EXPECT_EQ(*h.ui.PlainText(std::string(kAd) + "/Count"), c.count);
            EXPECT_EQ(*h.ui.PlainText(std::string(kAd) + "/Free"), "FREE");
            EXPECT_FALSE((*h.ui.Sprite(std::string(kAd) + "/Icon")).empty()) << c.value;
        }
    }
}

// The ad offer's icon is the run manager's ad diamond: a run hides it at its start, and the lobby it comes back
// to shows it again (else every lobby after the first run lacked the reward's picture).
TEST(LobbyMain, TheAdIconHiddenByARunIsShownAgainInTheLobby)
{
    MainSceneHarness h;
    const std::string icon = std::string(kAd) + "/Icon";
    ASSERT_TRUE(h.runManager()->m_adDiamond);
    EXPECT_EQ(h.runManager()->m_adDiamond->gameObject(), h.ui.Find(icon));
    EXPECT_TRUE(h.Shown(icon));
    ASSERT_TRUE(h.ui.Click(kStart));
    h.Advance(0.5);
    // Reads the icon's own flag instead of Shown: the whole lobby canvas is off during a run, so
    // Shown would be false even if the run had left the icon on.
    EXPECT_FALSE(h.ui.Find(icon)->activeSelf());
    h.hub()->ReturnToLobby();
    h.Advance(0.2);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_TRUE(h.Shown(icon));
}

TEST(LobbyMain, ASuccessfulAdGrantsTheRewardEveryTimeAndReportsTheMilestoneCounts)
{
    MainSceneHarness h;
    auto ads = std::make_shared<HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    testsupport::SetConfig(LobbyUIManager::configKey, "PEANUT:2");
    LobbyUIManager::Instance()->Init();
    PlayerPrefsLong& counter = *MyInfo::Instance().m_pplFirbase_RewardADCnt;
    struct Case {
        int64_t count; // the count this ad makes
        bool reported;
    };
    // Counts 1, 5, 10 and 40 are reported, and 6, 11 and 41 show that the report stops right after
    // a milestone.
    const Case cases[] = {{1, true}, {5, true}, {6, false}, {10, true}, {11, false}, {40, true}, {41, false}};
    for (const Case& c : cases) {
        // The granted ad raises the counter by one, so it is set one short: for the case 5 it
        // starts at 4, and the ad makes it 5 and reports AD_Dia_5.
        counter.SetValue(c.count - 1);
        h.analytics->Clear();
        // Read afresh in each round, because the two items granted by the rounds before are still
        // in the inventory.
        const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
        // Presses within 1.5 seconds of the last ad are ignored, so without this wait the second
        // round would ask for no ad.
        h.Advance(1.6);
        auto press = h.ui.Click(kAd);
        ASSERT_TRUE(press) << press;
        ads->Answer(eRewardAdResult::SUCCESS);
        h.Frames(2);
        EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys + 2) << c.count;
        EXPECT_EQ(counter.Value(), c.count);
        EXPECT_EQ(h.analytics->Count("AD_Dia_" + std::to_string(c.count)), c.reported ? 1 : 0) << c.count;
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ADRewardPopup"}));
        EXPECT_EQ(*h.ui.PlainText("PopupUI/Popups/ADRewardPopup/Panel/RewardCount"), "x 2");
        // The reward popup lies over the lobby and has to be closed before the next round can
        // press the ad button.
        ASSERT_TRUE(h.ui.Click("PopupUI/Popups/ADRewardPopup/Panel/OK"));
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    }

    // A failed or skipped ad grants nothing.
    for (eRewardAdResult result : {eRewardAdResult::FAIL, eRewardAdResult::NOFILL, eRewardAdResult::NONE}) {
        const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
        h.Advance(1.6);
        ASSERT_TRUE(h.ui.Click(kAd));
        ads->Answer(result);
        h.Frames(2);
        EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys);
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    }
}

TEST(LobbyMain, APressWithinOneAndAHalfSecondsOfTheLastAdIsIgnored)
{
    // Three frame rates show that the wait is counted in seconds and not in frames.
    for (double step : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        MainSceneHarness::Options o;
        o.frameSeconds = step;
        MainSceneHarness h(o);
        auto ads = std::make_shared<HandAnsweredAds>();
        ScopedHook<IAdManager> scoped(ads);
        // The first press right after the lobby opens counts.
        ASSERT_TRUE(h.ui.Click(kAd)) << step;
        ads->Answer(eRewardAdResult::FAIL);
        h.Advance(1.0);
        ASSERT_TRUE(h.ui.Click(kAd)) << step;
        // The ignored press still counts as a successful click, because the button stays
        // pressable. Only the number of ads asked for shows that nothing came of it.
        EXPECT_EQ(ads->rewardAsks, 1) << step;
        // 1.0 + 0.6 = 1.6 seconds since the first ad, just past the limit. The ignored press must
        // not restart the wait, or only 0.6 seconds would have passed and the next press would
        // fail too.
        h.Advance(0.6);
        ASSERT_TRUE(h.ui.Click(kAd)) << step;
        EXPECT_EQ(ads->rewardAsks, 2) << step;
        ads->Answer(eRewardAdResult::FAIL);
    }
}

TEST(LobbyMain, OfflineTheAdButtonOnlyShowsTheNetworkNotice)
{
    MainSceneHarness h;
    auto ads = std::make_shared<HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    h.SetOnline(false);
    const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
    ASSERT_TRUE(h.ui.Click(kAd));
    // The network is checked before an ad is asked for, so the ad manager hears nothing of this
    // press.
    EXPECT_EQ(ads->rewardAsks, 0);
    EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys);
}

TEST(LobbyMain, TheSelectedCatAndItsToyStandOnTheStageWhileThePanelIsShown)
{
    MainSceneHarness h;
    auto* display = h.ui.Find("LobbyUI/Lobby/Main/Character")->GetComponent<LobbyCharacter>();
    ASSERT_TRUE(display);
    // Asks the display for both models at each call, since they become null while the panel is
    // covered. A model counts only when it is active and hangs under its own stand.
    auto onStage = [&] {
        GameObject* cat = display->catModel();
        GameObject* toy = display->toyModel();
        return cat && toy && cat->activeInHierarchy() && toy->activeInHierarchy() &&
               cat->transform()->parent()->gameObject()->name() == "Cat" &&
               toy->transform()->parent()->gameObject()->name() == "Toy";
    };
    ASSERT_TRUE(onStage());
    EXPECT_EQ(display->catModel()->name(), "Cat_0_0_UI(Clone)");

    // The run takes its runner back while the panel is covered, and gives it up again when it comes back.
    ASSERT_TRUE(h.ui.PressBack());
    h.Frames(1);
    EXPECT_EQ(display->catModel(), nullptr);
    ASSERT_TRUE(h.ui.Click(std::string(kConfirm) + "/Panel/Exit/Cancel"));
    h.Frames(1);
    EXPECT_TRUE(onStage());

    // A run starts with the runner wearing the cat.
    ASSERT_TRUE(h.ui.Click(kStart));
    h.Frames(2);
    EXPECT_EQ(display->catModel(), nullptr);
    EXPECT_TRUE(h.runner()->gameObject()->GetComponentInChildren<engine::Animator>(true));
}
