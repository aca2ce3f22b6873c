/*
 * Drives the result screen, and the reward popup that follows a watched ad, inside a running main
 * scene: a run is started, brought to an end and left through the buttons, and the scene is read
 * back by path. EndStage and CrashToResult take a run to its result, while TheResult reaches the
 * live Result object for values the scene does not show as text. Inventory, DynamicPlatform and
 * the other singletons link test and screen, so a scenario sets them before the step that reads
 * them. The waits are chosen around guards and durations, and changing one can change what a test
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/StageDataManager.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/ingame/ResultCharacterModel.hpp"
#include "ui/ingame/Score.hpp"

using namespace zib;
using namespace ingametest;

namespace {

// A stage run that reaches its end (the runner's finish reports it), or one that ends in a crash.
void EndStage(MainSceneHarness& h, int stage, bool dead, int stars = 0)
{
    // The one-time review prompt has been seen: the result follows the run at once.
    SharedData::Instance()->SetReviewOpen(true);
    // Stage ids count from zero and the label on the screen from one, so a `stage` of 0 is shown
    // as stage 1. Id and mode have to be in place before StartGame, which starts the run with
    // them.
    DynamicPlatform::Instance()->current_stageID_ = stage;
    // A test may play several runs in one harness, so the mode is cleared here instead of relying
    // on what the run before left.
    DynamicPlatform::Instance()->is_challengeMode = false;
    // The lobby's start picks the first stage not cleared: start from code for any stage.
    UIManager::Instance()->StartGame(false);
    // The track keeps moving during the waits, and an obstacle could otherwise end the run before
    // the ending asked for by `dead`. The 1.6 s outlast the start banner's 1.5 s.
    h.runner()->SetInvicible(100000.0f, false, false);
    h.Advance(1.6);
    for (int i = 0; i < stars; ++i)
        GameDataManager::Instance().AddStar();
    if (dead) {
        // A crash leads to the continue offer first, which takes a tap beside it only after a
        // short guard; 0.7 s gets past that. A failed ASSERT_TRUE leaves this helper alone, not
        // the calling test, so callers check for themselves that the result is up.
        Die(h);
        h.Advance(0.7);
        ASSERT_TRUE(TapOutside(h));
    } else {
        // The run data is put into its finished state first and the hub then takes that run to its
        // result. No continue offer comes in between, so there is nothing to tap away.
        CurrentRun()->FinishRunning();
        h.hub()->StartGameResult();
    }
    h.Frames(2);
}

// The object belongs to the harness's scene: use the reference only while `h` is alive.
Result& TheResult(MainSceneHarness& h) { return *h.hub()->i_objResultUI; }

// A run that crashes, its continue offer declined by a tap beside it: the result screen up and settled.
bool CrashToResult(MainSceneHarness& h)
{
    // Failure is handed back as false because gtest's ASSERT macros work only in functions
    // returning void; callers wrap the call in ASSERT_TRUE.
    StartRun(h);
    Die(h);
    h.Advance(0.7);
    if (!TapOutside(h))
        return false;
    h.Advance(0.5);
    return true;
}

} // namespace

TEST(ResultScreen, ItsLayoutFollowsHowTheRunEnded)
{
    struct Case {
        const char* name;
        // Counted from the end so that the cases hold for any number of stages: with 10 stages, 2
        // plays id 8, labelled 9, and 1 plays id 9, the last, which has no next stage to offer.
        int stageFromEnd; // 2: the second-to-last stage
        bool dead;
        bool challenge;
        bool next;
        const char* state;
    };
    const Case cases[] = {
        {"second-to-last cleared", 2, false, false, true, "Stage Clear!"},
        {"last cleared", 1, false, false, false, "Stage Clear!"},
        {"crashed", 5, true, false, false, "Game Over"},
        {"challenge", 5, true, true, false, "Game Over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        const int stages = StageDataManager::Instance().GetMaximumNumberOfStages();
        // EndStage switches challenge mode off, so this case walks the same path by hand with the
        // mode set ahead of the start.
        if (c.challenge) {
            DynamicPlatform::Instance()->is_challengeMode = true;
            UIManager::Instance()->StartGame(false);
            h.runner()->SetInvicible(100000.0f, false, false);
            h.Advance(1.6);
            GameDataManager::Instance().AddStar();
            Die(h);
            h.Advance(0.7);
            ASSERT_TRUE(TapOutside(h));
            h.Frames(2);
        } else {
            EndStage(h, stages - c.stageFromEnd, c.dead, 2);
        }
        ASSERT_TRUE(h.Shown("GameUI/Result"));
        EXPECT_EQ(h.Shown("GameUI/Result/Buttons/NextStage"), c.next);
        // The row is laid out again for its number of buttons: with NextStage it starts further
        // left and has no gaps, without it the remaining buttons are spread by 60.
        const engine::RectOffset padding = TheResult(h).i_horLayoutGroup->padding();
        EXPECT_EQ(padding.left, c.next ? -178 : -135);
        EXPECT_EQ(padding.top, 446);
        EXPECT_EQ(padding.right, 0);
        EXPECT_EQ(padding.bottom, 0);
        EXPECT_FLOAT_EQ(TheResult(h).i_horLayoutGroup->spacing(), c.next ? 0.0f : 60.0f);
        EXPECT_EQ(*h.ui.PlainText("GameUI/Result/State"), c.state);
        EXPECT_EQ(h.Shown("GameUI/Result/Stars"), !c.challenge);
        EXPECT_EQ(h.Shown("GameUI/Result/Challenge"), c.challenge);
        EXPECT_EQ(*h.ui.PlainText("GameUI/Result/StageLV"),
                  c.challenge ? "Challenge" : "阶段 " + std::to_string(stages - c.stageFromEnd + 1));
        if (!c.challenge) {
            // Slots count from zero. EndStage gave two stars, which fill Slot0 and Slot1, so Slot2
            // is the first that must stay empty.
            EXPECT_TRUE(h.Shown("GameUI/Result/Stars/Slot1/Star"));
            EXPECT_FALSE(h.Shown("GameUI/Result/Stars/Slot2/Star"));
        }
    }
}

TEST(ResultScreen, TheCoinsCountUpIntoTheScore)
{
    MainSceneHarness h;
    // Adds just the difference to reach a count of exactly 2, whatever the inventory holds
    // already. The count becomes the score per coin, so 150 coins are worth 300.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE, 2 - Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE));
    StartRun(h);
    for (int i = 0; i < 150; ++i)
        h.hub()->ObtainCoin();
    const int sounds = h.SoundsPlayed("ScoreCounting");
    Die(h);
    h.Advance(0.7);
    ASSERT_TRUE(TapOutside(h));
    Score& score = *TheResult(h).i_objScore;
    ASSERT_EQ(score.m_lCoin, 150);
    ASSERT_EQ(score.m_lScorePerCoin, 2);
    ASSERT_EQ(score.m_lCoinScore, 300);
    // The shown figures are grouped with commas, which have to go before stoll, as it stops
    // reading at the first one.
    auto number = [&](const char* path) {
        std::string t = *h.ui.PlainText(path);
        std::erase(t, ',');
        return std::stoll(t);
    };
    // m_lScore leaves the coins' share out: the screen starts from this figure with 0 coins and
    // ends 300 higher.
    const int64_t base = score.m_lScore;
    EXPECT_EQ(number("GameUI/Result/ScorePanel/Score/Value"), base);
    EXPECT_EQ(number("GameUI/Result/ScorePanel/Score/Coins/Value"), 0);
    h.Advance(2.0);
    EXPECT_EQ(h.SoundsPlayed("ScoreCounting"), sounds + 1);
    // Two seconds in, both figures are halfway, 75 of 150 coins and 150 of 300 points. The score's
    // tolerance is twice that of the coins because each coin counts for 2.
    EXPECT_NEAR(number("GameUI/Result/ScorePanel/Score/Coins/Value"), 75, 2);
    EXPECT_NEAR(number("GameUI/Result/ScorePanel/Score/Value") - base, 150, 4);
    h.Advance(1.2);
    EXPECT_EQ(number("GameUI/Result/ScorePanel/Score/Coins/Value"), 150);
    EXPECT_EQ(number("GameUI/Result/ScorePanel/Score/Value"), base + 300);
}

TEST(ResultScreen, NoCoinsNoCountUpAndATapShowsTheFiguresAtOnce)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    h.Advance(0.7);
    const int sounds = h.SoundsPlayed("ScoreCounting");
    ASSERT_TRUE(TapOutside(h));
    Score& score = *TheResult(h).i_objScore;
    // With no coins the count-up does not even begin. The 4 s wait is longer than the 3.2 s in
    // which the test above sees a whole count-up finish, so a late start would be heard too.
    EXPECT_FALSE(score.m_bPlay);
    h.Advance(4.0);
    EXPECT_EQ(h.SoundsPlayed("ScoreCounting"), sounds);

    // A run with coins: the tap skips the count-up.
    ASSERT_TRUE(h.ui.Click("GameUI/Result/Buttons/Play/Button"));
    h.runner()->SetInvicible(100000.0f, false, false);
    h.Advance(1.6);
    for (int i = 0; i < 40; ++i)
        h.hub()->ObtainCoin();
    Die(h);
    h.Advance(0.7);
    ASSERT_TRUE(TapOutside(h));
    // The wait lets the count-up get going, so that the tap has something to cut short; it must
    // land on the final 40 in the same call, with no frame run in between.
    h.Advance(1.2);
    ASSERT_TRUE(h.ui.Click("GameUI/Result/ScorePanel/Score"));
    EXPECT_FALSE(score.m_bPlay);
    EXPECT_EQ(*h.ui.PlainText("GameUI/Result/ScorePanel/Score/Coins/Value"), "40");
}

TEST(ResultScreen, EveryWayOutGivesTheCatBackOnce)
{
    struct Case {
        const char* button;
        // The back stack expected after the click, bottom first. Its bottom entry also tells below
        // whether the way out leads to the lobby or into a new run.
        std::vector<std::string> stack;
    };
    const Case cases[] = {
        {"Buttons/Home/Button", {"Lobby"}},
        // The store and the character screens open over the lobby.
        {"Buttons/Shop/Button", {"Lobby", "Store"}},
        {"Me", {"Lobby", "CharacterSetting"}},
        {"Store", {"Lobby", "Store"}},
        {"Buttons/Play/Button", {"Running", "StageNotice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MainSceneHarness h;
        ASSERT_TRUE(CrashToResult(h));
        ResultCharacterModel& cat = *TheResult(h).i_objResultCharacterModelUI;
        EXPECT_TRUE(cat.HoldsModel());
        // Counted by who gives back: the lobby the way leads to raises the UI-end event of its own closed tabs.
        int uiEnds = 0;
        // Other screens release models through the same event, so only releases whose requester is
        // this very cat are counted. Subscribing before the click matters, as the release comes
        // within it.
        engine::Connection c1 = ResourceManager::Instance().OnCharacterModelReleased.Subscribe(
            [&](const void* requester, GameObject*) { uiEnds += requester == &cat ? 1 : 0; });
        engine::LogCapture log;
        const RunningData* before = CurrentRun();
        auto click = h.ui.Click("GameUI/Result/" + std::string(c.button));
        ASSERT_TRUE(click) << click;
        EXPECT_FALSE(cat.HoldsModel());
        EXPECT_EQ(uiEnds, 1);
        EXPECT_EQ(h.BackStack(), c.stack);
        if (c.stack.front() == "Lobby")
            EXPECT_EQ(h.runManager()->GetState(), IRunState::STATE::LOBBY);
        else
            EXPECT_NE(CurrentRun(), before) << "a new run";
        // Closing animations and later frames get their chance to release again; the count has to
        // stay at 1.
        h.Advance(1.0);
        EXPECT_EQ(uiEnds, 1);
    }
}

TEST(ResultScreen, TheCoinDoublerOpensItsOwnPopupAndGivesWayToAMarkOnceBought)
{
    MainSceneHarness h;
    ASSERT_TRUE(CrashToResult(h));
    const std::string doubler = "GameUI/Result/ScorePanel/Score/Coins/DoubleCoin";
    ASSERT_TRUE(h.Shown(doubler + "/Offer"));
    EXPECT_FALSE(h.Shown(doubler + "/Owned"));
    auto open = h.ui.Click(doubler + "/Offer");
    ASSERT_TRUE(open) << open;
    h.Frames(1);
    // The popup lies over the result, which stays on the stack beneath it, and the general store
    // popup is not involved.
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result", "DoubleCoinPopup"}));
    EXPECT_FALSE(h.Shown("PopupUI/Popups/StorePopup"));
    // Bought there: the result's offer turns into the owned mark.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 100);
    auto buy = h.ui.Click("PopupUI/Popups/DoubleCoinPopup/Panel/Package/Buy");
    ASSERT_TRUE(buy) << buy;
    h.Frames(1);
    EXPECT_GT(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN_2X_OBTAIN), 0);
    EXPECT_FALSE(h.Shown(doubler + "/Offer"));
    EXPECT_TRUE(h.Shown(doubler + "/Owned"));
}

TEST(ResultScreen, TheNextStageButtonPlaysTheNextStageAndTheLastOneGoesHome)
{
    MainSceneHarness h;
    const int stages = StageDataManager::Instance().GetMaximumNumberOfStages();
    EndStage(h, 0, false);
    ASSERT_TRUE(h.ui.Click("GameUI/Result/Buttons/NextStage/Button"));
    EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, 1);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "StageNotice"}));
    // From code on the last stage (the button is not offered there): back to the lobby on the last stage.
    h.hub()->ReturnToLobby();
    EndStage(h, stages - 1, false);
    // The handler finds no stage after the last, so it leaves the stage id as it is instead of
    // moving on to `stages`, which would be out of range.
    TheResult(h).OnClick_PlayNextStage();
    EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, stages - 1);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}

TEST(ResultScreen, TheAdMayBeWatchedAgainAndAgain)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    h.Advance(0.7);
    ASSERT_TRUE(TapOutside(h));
    // Read after the run has been settled, so that the difference below holds the ad rewards
    // alone: two rounds of 300 make 600.
    const int64_t coins = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN);
    for (int i = 0; i < 2; ++i) {
        auto ad = h.ui.Click("GameUI/Result/AdRewardVideo");
        ASSERT_TRUE(ad) << ad;
        // The reward popup comes some frames after the click, hence the wait for it with a limit
        // of 3 s. The tap then closes it, which frees the result for the next round.
        ASSERT_TRUE(h.RunUntil([&] { return h.Shown("PopupUI/Popups/ADRewardPopup"); }, 3.0));
        ASSERT_TRUE(h.ui.TapAnywhere());
    }
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), coins + 600);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
}

TEST(AdRewardPopup, ItClosesItselfAfterFiveSecondsOrOnATapAndCallsBackOnce)
{
    MainSceneHarness h;
    ADRewardPopup* popup = PopupManager::Instance()->adRewardPopup();
    int closed = 0;
    popup->Open(static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT), 3, [&] { ++closed; });
    h.Frames(1);
    EXPECT_EQ(*h.ui.PlainText("PopupUI/Popups/ADRewardPopup/Panel/RewardCount"), "x 3");
    EXPECT_EQ(*h.ui.Sprite("PopupUI/Popups/ADRewardPopup/Panel/RewardIcon"), "Sprite/ItemIcon/PEANUT");
    // With the single frame above, about 4.8 s have passed, just short of the limit; the next 0.3
    // s cross the five seconds.
    h.Advance(4.8);
    EXPECT_EQ(closed, 0);
    h.Advance(0.3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});

    popup->Open(static_cast<int32_t>(ITEM_PREDEFINED_ID::COIN), 300, [&] { ++closed; });
    h.Advance(2.0);
    ASSERT_TRUE(h.ui.TapAnywhere());
    EXPECT_EQ(closed, 2);
    // Together with the 2 s before the tap this makes 6 s since opening, past the moment at which
    // the popup would have closed itself.
    h.Advance(4.0);
    EXPECT_EQ(closed, 2) << "no second call when the five seconds pass";
}
