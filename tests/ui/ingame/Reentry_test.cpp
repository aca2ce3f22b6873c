// What a player's fast fingers and a screen's own callbacks do to the run's screens: two taps on one button
// inside one frame, the back key and a tap in the same frame, a second ad asked for while the first is up.
// Two inputs in one frame reach the handlers one after the other before anything is drawn, so the cases call
// the handlers back to back, as the input system does.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/content/StageDataManager.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/Continue.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/ingame/Pause.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/ingame/StageNotice.hpp"

using namespace zib;
using namespace ingametest;

namespace {

// Peanuts are the keys that pay for a continue. The count comes back as stored, so it can be below
// zero.
int64_t Keys() { return Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT); }

// A cleared first stage with its result on screen (the review prompt already seen).
void ToResult(MainSceneHarness& h)
{
    // Has to be set before the result opens, or the review prompt could join the back stack and
    // upset the check below.
    SharedData::Instance()->SetReviewOpen(true);
    StartRun(h);
    // Ends the run in its data and asks the hub for the result directly, so no death and no
    // continue offer come in between.
    CurrentRun()->FinishRunning();
    h.hub()->StartGameResult();
    h.Advance(1.0);
    // A fatal assertion leaves only this helper; the calling test still goes on after it.
    ASSERT_EQ(h.BackStack(), (Names{"Running", "Result"}));
}

} // namespace

TEST(Reentry, TwoTapsOnAResultButtonInOneFrameActOnce)
{
    struct Case {
        const char* name;
        // A pointer to member lets one loop body press a different button for each row.
        void (Result::*tap)();
        Names stack;
        // How far the stage id may move in total. Acting on both taps would move it by 2 for the
        // next stage button, where 1 is expected.
        int stageStep;
        int lobbies;
        int starts;
    };
    const Case cases[] = {
        {"next stage", &Result::OnClick_PlayNextStage, {"Running", "StageNotice"}, 1, 0, 1},
        {"play again", &Result::OnClick_Play, {"Running", "StageNotice"}, 0, 0, 1},
        {"home", &Result::OnClick_Home, {"Lobby"}, 0, 1, 0},
        {"home by the back key", &Result::OnClick_BackButton, {"Lobby"}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        ToResult(h);
        const int stage = DynamicPlatform::Instance()->current_stageID_;
        // Subscribed only after the result is up, so the start of the run that led here is not
        // counted and a 1 means a newly started run.
        EventLog log;
        Result& result = *h.hub()->i_objResultUI;
        (result.*c.tap)();
        (result.*c.tap)();
        EXPECT_EQ(h.BackStack(), c.stack);
        EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, stage + c.stageStep);
        EXPECT_EQ(log.Count("lobby"), c.lobbies);
        EXPECT_EQ(log.Count("start"), c.starts);
        // Lets whatever the two taps set going play out before the harness is torn down.
        h.Advance(2.0);
    }
}

TEST(Reentry, TheBackKeyAndATapOnTheResultInOneFrameLeaveOnce)
{
    MainSceneHarness h;
    ToResult(h);
    EventLog log;
    // The back key comes first and leads home, so the play tap reaches a result that has already
    // been left and must not start a run.
    h.backButton()->Back();
    h.hub()->i_objResultUI->OnClick_Play();
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_EQ(log.Count("lobby"), 1);
    EXPECT_EQ(log.Count("start"), 0);
}

TEST(Reentry, PauseScreenButtonsTappedTwiceOrWithTheBackKeyActOnce)
{
    struct Case {
        const char* name;
        // With this set, the back key replaces the first of the two taps. Back resumes the run, so
        // a home tap after it is expected to do nothing: the stack stays at Running with one
        // countdown.
        bool backFirst;
        void (Pause::*tap)();
        Names stack;
        int countdowns;
        int lobbies;
    };
    const Case cases[] = {
        {"resume twice", false, &Pause::OnClick_Resume, {"Running"}, 1, 0},
        {"home twice", false, &Pause::OnClick_Home, {"Lobby"}, 0, 1},
        {"back key, then resume", true, &Pause::OnClick_Resume, {"Running"}, 1, 0},
        {"back key, then home", true, &Pause::OnClick_Home, {"Running"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        StartRun(h);
        ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
        ASSERT_EQ(h.BackStack(), (Names{"Running", "Pause"}));
        // Opened after the pause, so only what the two inputs cause is counted.
        EventLog log;
        Pause& pause = *h.hub()->i_objPauseUI;
        if (c.backFirst)
            h.backButton()->Back();
        else
            (pause.*c.tap)();
        (pause.*c.tap)();
        EXPECT_EQ(h.BackStack(), c.stack);
        EXPECT_EQ(log.Count("countdown"), c.countdowns);
        EXPECT_EQ(log.Count("lobby"), c.lobbies);
        if (c.countdowns) {
            // One countdown of three seconds, not one restarted by the second tap.
            h.Advance(3.1);
            // Resuming is announced when the countdown ends and not at the tap, which is why the
            // three seconds have to pass first.
            EXPECT_EQ(log.Count("resume"), 1);
            EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::RUNNING);
        }
    }
}

TEST(Reentry, ASecondAdTapWhileTheFirstAdIsUpAsksForOneAdAndPaysOnce)
{
    struct Case {
        const char* screen;
        const char* key;
        int64_t reward;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*reach)(MainSceneHarness&);
        void (*tap)(MainSceneHarness&);
    };
    const Case cases[] = {
        {"continue offer", "AdReward_Countinue", 2,
         [](MainSceneHarness& h) {
             StartRun(h);
             Die(h);
         },
         [](MainSceneHarness& h) { h.hub()->i_objContinue->OnClick_AdRewardVideo(); }},
        {"result", "AdReward_Result", 3, [](MainSceneHarness& h) { ToResult(h); },
         [](MainSceneHarness& h) { h.hub()->i_objResultUI->OnClick_AdRewardVideo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        MainSceneHarness h;
        // Builds an item and count pair such as "PEANUT:2". It is set before the screen is
        // reached, so that it is in place when the screen opens.
        SetConfig(c.key, "PEANUT:" + std::to_string(c.reward));
        auto ads = std::make_shared<HandAnsweredAds>();
        // Puts the hand-answered ads in place for this scope. Locals are destroyed in reverse
        // order, so the hook is gone before the harness is.
        ScopedHook<IAdManager> scoped(ads);
        c.reach(h);
        const int64_t keys = Keys();
        c.tap(h);
        c.tap(h);
        EXPECT_EQ(ads->rewardAsks, 1);
        ads->Answer(eRewardAdResult::SUCCESS);
        // A second success for the same ad must pay nothing: with a reward of 2 the count rises by
        // 2, not 4.
        ads->Answer(eRewardAdResult::SUCCESS);
        EXPECT_EQ(Keys(), keys + c.reward);
        // Once the reward has been seen the screen may ask again, as often as the player likes, one at a time.
        h.Advance(6.0);
        c.tap(h);
        EXPECT_EQ(ads->rewardAsks, 2);
        ads->Answer(eRewardAdResult::FAIL);
        // No time passes after the failed answer, so a failure has to release the button at once.
        c.tap(h);
        EXPECT_EQ(ads->rewardAsks, 3);
    }
}

TEST(Reentry, TheClockRunningOutInTheFrameOfAnAdTapAsksForNoAd)
{
    MainSceneHarness h;
    auto ads = std::make_shared<HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    StartRun(h);
    Die(h);
    const float limit = ZibInGameConfig::config()->continueTime;
    const double opened = engine::Time::unscaledTime();
    // Stops within the last frame and a half of the offer. With a limit of 5 s and frames of 1/60
    // s, that is from 4.975 s on.
    ASSERT_TRUE(h.RunUntil([&] { return engine::Time::unscaledTime() - opened >= limit - 1.5 * h.frameSeconds(); }, 10));
    ASSERT_TRUE(h.Shown("GameUI/Continue"));
    // Pressed in the offer's last frame, released after it ended: the release reaches nothing.
    EXPECT_FALSE(h.ui.Click("GameUI/Continue/Panel/AdRewardVideo"));
    EXPECT_EQ(ads->rewardAsks, 0);
    // The clock running out declines the offer, so the run goes on to its result.
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
}

TEST(Reentry, HugeScoresAndCoinsSaturateInsteadOfWrapping)
{
    MainSceneHarness h;
    SharedData::Instance()->SetReviewOpen(true);
    StartRun(h);
    // The scores add up to about 5e30, far beyond the 9.2e18 an int64_t can hold. Converting such
    // a float to an integer is undefined, so it has to be limited before the conversion.
    for (int i = 0; i < 5; ++i)
        h.hub()->AddRunningScore(1e30f);
    // Five times 2147483647 asks for 10737418235 coins, more than an int32_t can hold.
    for (int i = 0; i < 5; ++i)
        h.hub()->ObtainGoldPocketCoin(std::numeric_limits<int32_t>::max());
    EXPECT_GT(CurrentRun()->Score(), 0);
    EXPECT_GT(CurrentRun()->Coin(), 0);
    Die(h);
    h.Advance(0.7);
    ASSERT_TRUE(TapOutside(h));
    h.Advance(4.0);
    const std::string score = *h.ui.PlainText("GameUI/Result/ScorePanel/Score/Value");
    EXPECT_FALSE(score.empty());
    // A minus sign in the text would mean that a wrapped number reached the screen.
    EXPECT_EQ(score.find('-'), std::string::npos) << score;
    const std::string coins = *h.ui.PlainText("GameUI/Result/ScorePanel/Score/Coins/Value");
    EXPECT_EQ(coins.find('-'), std::string::npos) << coins;
}

TEST(StoredValues, ANegativeStoredKeyCountOffersTheContinueAsIfNoneWereHeld)
{
    // The second value is the lowest int64_t. Subtracting it from a price overflows, so the count
    // has to be raised to zero before the shortage is worked out.
    for (const char* stored : {"-7", "-9223372036854775808"}) {
        SCOPED_TRACE(stored);
        MainSceneHarness h;
        // A store edited by hand (or written by a broken build) holds a count below zero.
        engine::KeyValueStore::Main().SetString(PlayerPrefsKey::KEY, stored);
        // Has to follow the write to the store, so that the inventory's next read takes the edited
        // count; the assertion below confirms that it arrived.
        Inventory::DataClear();
        ASSERT_LT(Keys(), 0);
        StartRun(h);
        Die(h);
        Continue& offer = *h.hub()->i_objContinue;
        const int64_t price = CurrentRun()->KeyForContinue();
        EXPECT_EQ(*h.ui.PlainText("GameUI/Continue/Panel/RemainKey/Value"), "x 0");
        EXPECT_FALSE(offer.isRemainDia);
        // The shortage is the full price. Using the raw -7 would have asked for the price plus 7.
        EXPECT_EQ(offer.m_lShortageDia, price);
        h.Advance(0.7);
        ASSERT_TRUE(h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe"));
        // With no keys to pay, the button opens a confirm popup on top of the offer instead of
        // continuing the run.
        EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue", "ConfirmPopup"}));
        EXPECT_LT(Keys(), 0) << "the offer shows the count; it does not rewrite it";
    }
}

TEST(StoredValues, AMalformedResultRewardHidesItsAdAndGrantsNothing)
{
    // In order: no count, an unknown item, a field too many, a count of 20 digits that does not
    // fit an int64_t, and a count of zero.
    for (const char* value : {"PEANUT", "NOT_AN_ITEM:3", "PEANUT:3:4", "PEANUT:99999999999999999999", "PEANUT:0"}) {
        SCOPED_TRACE(value);
        MainSceneHarness h;
        auto ads = std::make_shared<HandAnsweredAds>();
        ScopedHook<IAdManager> scoped(ads);
        SetConfig("AdReward_Result", value);
        ToResult(h);
        EXPECT_FALSE(h.Shown("GameUI/Result/AdRewardVideo"));
        const int64_t keys = Keys();
        // Calls the handler directly although its button is hidden, so the refusal has to come
        // from the handler as well. The answer after it would pay if an ad had been asked for.
        h.hub()->i_objResultUI->OnClick_AdRewardVideo();
        ads->Answer(eRewardAdResult::SUCCESS);
        h.Advance(1.0);
        EXPECT_EQ(Keys(), keys);
        EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"})) << "no reward popup";
    }
}

// The back key pressed at every step of a run, at each frame step a device runs.
class BackKeyThroughARun : public ::testing::TestWithParam<double> {};

TEST_P(BackKeyThroughARun, EachPressActsOnTheScreenOnTop)
{
    MainSceneHarness::Options options;
    options.frameSeconds = GetParam();
    MainSceneHarness h(options);
    SharedData::Instance()->SetReviewOpen(true);
    auto ads = std::make_shared<HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    SetConfig("AdReward_Countinue", "COIN:50");
    EventLog log;
    // The start banner is left up, because the first back press is meant for it.
    StartRun(h, false);
    ASSERT_EQ(h.BackStack(), (Names{"Running", "StageNotice"}));
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Running"}) << "the first press closes the start banner";
    EXPECT_EQ(log.Count("pause"), 0);
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Pause"}));
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Running"}) << "back on the pause screen resumes";
    EXPECT_TRUE(h.Shown("GameUI/Countdown"));
    h.Advance(3.1);
    EXPECT_EQ(log.Count("resume"), 1);

    Die(h);
    ASSERT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    // The press itself counts as delivered even where the screen ignores it, so the stack check
    // below is what shows that nothing happened.
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"})) << "ignored inside the offer's tap guard";
    // Carries the run past the offer's tap guard, so from here on taps and the back key count.
    h.Advance(0.6);
    // An ad asked for: while it loads the back key reaches nothing; its reward popup takes the next press.
    ASSERT_TRUE(h.ui.Click("GameUI/Continue/Panel/AdRewardVideo"));
    ASSERT_EQ(ads->rewardAsks, 1);
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    ads->Answer(eRewardAdResult::SUCCESS);
    h.Frames(2);
    ASSERT_EQ(h.BackStack(), (Names{"Running", "Continue", "ADRewardPopup"}));
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    // Closing the reward popup must not decline the offer underneath; that takes a press of its
    // own.
    EXPECT_EQ(log.Count("finish"), 0);
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(log.Count("finish"), 1) << "back on the offer declines it";
    h.Frames(2);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_EQ(log.Count("lobby"), 1);
    // Leaving the result for the lobby must not announce the finish a second time.
    EXPECT_EQ(log.Count("finish"), 1);
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, BackKeyThroughARun, ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));

TEST(StoredValues, CountersAtTheirLimitsStayThereThroughARun)
{
    struct Case {
        int32_t plays;
        int64_t continues;
    };
    // One row starts both counters at their highest value, where they must stay, the other at
    // their lowest, where they must still count up by one.
    for (const Case c : {Case{std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max()},
                         Case{std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min()}}) {
        SCOPED_TRACE(c.plays);
        MainSceneHarness h;
        SharedData::Instance()->SetReviewOpen(true);
        SharedData::Instance()->SetAdInterstitialFirstOpen(true);
        SetConfig("AdInterstitial_FirstOpen_GamPlayCount", "3");
        SetConfig("AdInterstitial_GamePlayCount", "2");
        engine::KeyValueStore::Main().SetInt(PlayerPrefsKey::REVIEW_PLAY_COUNT, c.plays);
        MyInfo::Instance().m_pplFirbase_ContinueCnt->SetValue(c.continues);
        // Pays for the continue pressed below.
        Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 10);
        StartRun(h);
        Die(h);
        ASSERT_TRUE(h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe"));
        // The condition keeps the test itself from computing the maximum plus one, which would be
        // signed overflow. From the minimum, the expected value is -9223372036854775807.
        EXPECT_EQ(MyInfo::Instance().m_pplFirbase_ContinueCnt->Value(),
                  c.continues == std::numeric_limits<int64_t>::max() ? c.continues : c.continues + 1);
        h.Advance(3.0);
        // The second death is declined, which ends the run. The play counter is then expected to
        // have moved by one for the whole run, not once per death.
        Die(h);
        h.Advance(0.7);
        ASSERT_TRUE(TapOutside(h));
        h.Frames(2);
        EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
        const int32_t after = SharedData::Instance()->gamePlayCount();
        EXPECT_EQ(after, c.plays == std::numeric_limits<int32_t>::max() ? c.plays : c.plays + 1);
    }
}

TEST(Reentry, AScreenReopenedOrDestroyedFromItsOwnCloseCallbackStaysSound)
{
    constexpr int32_t kKey = static_cast<int32_t>(ITEM_PREDEFINED_ID::PEANUT);
    {
        SCOPED_TRACE("the reward popup reopened from its close");
        MainSceneHarness h;
        ADRewardPopup* popup = PopupManager::Instance()->adRewardPopup();
        int first = 0;
        int second = 0;
        // The first callback opens the popup again while Close is still running, and hands in a
        // new callback. Close therefore has to finish its own clean-up before it calls out, or it
        // would take down the new opening.
        popup->Open(kKey, 1, [&] {
            ++first;
            popup->Open(kKey, 2, [&] { ++second; });
        });
        popup->Close();
        EXPECT_EQ(first, 1);
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ADRewardPopup"}));
        EXPECT_TRUE(popup->IsOpen());
        h.Advance(5.5);
        EXPECT_EQ(second, 1) << "the reopened popup closes itself after its five seconds";
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    }
    {
        SCOPED_TRACE("the continue offer reopened from its close");
        MainSceneHarness h;
        StartRun(h);
        Die(h);
        Continue* offer = h.hub()->i_objContinue.get();
        std::vector<bool> heard;
        // Replaces the hub's own reaction to the close, so declining does not lead to the result;
        // that is why only Running is left at the end. The true pushed here just marks the call
        // and is not the value received.
        offer->m_fnOnClose = [&](bool) {
            heard.push_back(true);
            offer->Init([&](bool b) { heard.push_back(b); }, 5, 1, 0.5f);
        };
        offer->Close(false);
        EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
        EXPECT_TRUE(h.Shown("GameUI/Continue"));
        h.Advance(0.7);
        ASSERT_TRUE(TapOutside(h));
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        EXPECT_EQ(h.BackStack(), Names{"Running"});
    }
    {
        SCOPED_TRACE("the reward popup destroyed from its close");
        MainSceneHarness h;
        ADRewardPopup* popup = PopupManager::Instance()->adRewardPopup();
        // The popup destroys its own object from inside Close, so nothing after the callback may
        // rely on the popup still existing. The pointer is captured by value, as the callback must
        // not depend on this block's local.
        popup->Open(kKey, 1, [popup] { engine::Destroy(popup->gameObject()); });
        popup->Close();
        h.Frames(3);
        EXPECT_EQ(h.BackStack(), Names{"Lobby"});
        // An entry left on the back stack by the destroyed popup would swallow this press. Instead
        // it reaches the lobby, which answers with its confirm popup.
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"})) << "the back key still reaches the lobby";
    }
    {
        SCOPED_TRACE("the reward popup destroyed while it is open");
        MainSceneHarness h;
        ADRewardPopup* popup = PopupManager::Instance()->adRewardPopup();
        popup->Open(kKey, 1, nullptr);
        // Close never runs in this case, so the destruction itself has to take the popup off the
        // back stack. The null callback above is accepted by Open.
        engine::Destroy(popup->gameObject());
        h.Frames(2);
        ASSERT_TRUE(h.ui.PressBack());
        EXPECT_EQ(h.BackStack(), (Names{"Lobby", "ConfirmPopup"}));
    }
}

TEST(Reentry, TwoTapsOnTheLobbysStartInOneFrameStartOneRun)
{
    MainSceneHarness h;
    EventLog log;
    UIManager::Instance()->StartGame(false);
    // The address serves as the run's identity: a second start that set up new run data would give
    // another one.
    const RunningData* first = CurrentRun();
    UIManager::Instance()->StartGame(false);
    EXPECT_EQ(CurrentRun(), first) << "the run under way keeps its data";
    EXPECT_EQ(log.Count("start"), 1);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "StageNotice"}));
    h.Advance(1.6);
    EXPECT_EQ(h.BackStack(), Names{"Running"});
    // Back in the lobby from the pause screen, the next start plays.
    ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Home"));
    ASSERT_EQ(h.BackStack(), Names{"Lobby"});
    ASSERT_TRUE(h.ui.Click("LobbyUI/Lobby/Main/Start"));
    EXPECT_EQ(log.Count("start"), 2);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "StageNotice"}));
}

TEST(StoredValues, AStageNumberFarOutOfRangeLabelsItselfAndLeadsHome)
{
    MainSceneHarness h;
    ToResult(h);
    // Written only once the result is up, so that the label and the next stage button are the
    // first to meet it.
    DynamicPlatform::Instance()->current_stageID_ = std::numeric_limits<int>::max();
    // The label is the stage id plus one, as id 0 is shown as stage 1. For 2147483647 that sum no
    // longer fits an int, so it has to be formed in a wider type.
    EXPECT_EQ(StageNotice::StageLabel(), "阶段 2147483648");
    h.hub()->i_objResultUI->OnClick_PlayNextStage();
    // The id is pulled back to the last valid index, the number of stages minus one. No stage
    // follows that one, so the button leads to the lobby.
    EXPECT_EQ(DynamicPlatform::Instance()->current_stageID_, StageDataManager::Instance().GetMaximumNumberOfStages() - 1);
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
}
