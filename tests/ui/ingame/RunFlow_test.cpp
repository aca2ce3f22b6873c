/*
 * Follows a run from the lobby's start through banner, pause, countdown, crash and continue offer
 * to the result, and checks the order of events as well as what is shown. EventLog counts the
 * run's events from the moment it is created, so where a test creates it decides which events
 * count. Each test drives its own MainSceneHarness, mostly through clicks and simulated time, and
 * calls the hub directly for situations that are hard to reach by hand. Several tests also watch
 * the preference store: writes are held back while a run is live and let through when it dies,
 * ends or is left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/content/EtcConfigData.hpp"
#include "data/content/EtcConfigManager.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/Continue.hpp"
#include "ui/ingame/Countdown.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/ingame/Running.hpp"

using namespace zib;
using namespace ingametest;
using STATE = IRunState::STATE;

namespace {

// The hub's ObtainItem and the running item lookup are called with plain 32-bit ids, while
// Inventory is called with the enum.
constexpr int32_t Id(ITEM_PREDEFINED_ID id) { return static_cast<int32_t>(id); }

// One case per frame step: the flows must hold at every rate a phone or the desktop runs.
class RunFlowAtStep : public ::testing::TestWithParam<double> {
protected:
    MainSceneHarness::Options Step() const
    {
        // Only the frame length differs from the default harness; the parameter is in seconds per
        // frame.
        MainSceneHarness::Options o;
        o.frameSeconds = GetParam();
        return o;
    }
};

} // namespace

TEST(RunFlow, TheStartRaisesTheRunStartWithinTheCallAndStacksTheHudUnderTheBanner)
{
    MainSceneHarness h;
    // Created before the click, since the start event is raised inside it. No frame runs between
    // click and checks, which proves that the event, the stack and the hold on writes do not wait
    // for a later update.
    EventLog log;
    auto start = h.ui.Click("LobbyUI/Lobby/Main/Start");
    ASSERT_TRUE(start) << start;
    EXPECT_EQ(log.Count("start"), 1);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "StageNotice"}));
    EXPECT_FALSE(h.Shown("LobbyUI/Lobby"));
    EXPECT_TRUE(h.Shown("GameUI/Running/Score"));
    EXPECT_EQ(*h.ui.PlainText("GameUI/StageNotice/StageLV"), "阶段 1");
    EXPECT_EQ(*h.ui.PlainText("GameUI/StageNotice/State"), "Start!");
    EXPECT_FALSE(PlayerPrefsManager::Instance().IsAllowUpdatePlayerPrefs()) << "a run holds its writes back";
}

TEST_P(RunFlowAtStep, BannerPauseAndCountdownFollowEachOther)
{
    MainSceneHarness h(Step());
    EventLog log;
    // Passing false leaves the start banner up, so that the first back press below has something
    // to close.
    StartRun(h, false);
    // The back key in the banner's 1.5 s closes the banner; the next one pauses.
    h.Advance(0.5);
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(h.BackStack(), Names{"Running"});
    EXPECT_EQ(log.Count("pause"), 0);
    ASSERT_TRUE(h.ui.PressBack());
    EXPECT_EQ(log.Count("pause"), 1);
    // Scaled time now stands still. Whatever has to go on during the pause, such as the opening of
    // its panel and the later countdown, must run on unscaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::PAUSE);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Pause"}));
    h.Advance(0.5);
    EXPECT_TRUE(h.Shown("GameUI/Pause/Screen/Panel/Resume"));

    // Resume: 3, 2, 1 on unscaled time, then the run goes on, not before 3 s.
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Resume"));
    const double resumedAt = engine::Time::unscaledTime();
    EXPECT_EQ(h.BackStack(), Names{"Running"}) << "the countdown is not on the back stack";
    auto digit = [&] { return *h.ui.Sprite("GameUI/Countdown/Digit"); };
    EXPECT_EQ(digit(), "Sprite/UI/Hud/Countdown3");
    // The digits change at 1 s and 2 s. Looking 0.05 s later leaves room for more than one frame
    // at the slowest step, 1/30 s, so that the change has been drawn at every rate.
    ASSERT_TRUE(h.RunUntil([&] { return engine::Time::unscaledTime() - resumedAt >= 1.05; }, 2.0));
    EXPECT_EQ(digit(), "Sprite/UI/Hud/Countdown2");
    ASSERT_TRUE(h.RunUntil([&] { return engine::Time::unscaledTime() - resumedAt >= 2.05; }, 2.0));
    EXPECT_EQ(digit(), "Sprite/UI/Hud/Countdown1");
    ASSERT_TRUE(h.RunUntil([&] { return log.Count("resume") == 1; }, 2.0));
    const double took = engine::Time::unscaledTime() - resumedAt;
    EXPECT_GE(took, 3.0 - 1e-6);
    // The countdown can end only on a frame, so it may overshoot by up to one: at 1/30 s anything
    // from 3.0 to about 3.033 s is right. The 1e-6 absorbs rounding in the summed time.
    EXPECT_LE(took, 3.0 + GetParam() + 1e-6);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::RUNNING);

    // A pause in the countdown: it vanishes without finishing, and the next resume counts 3 s afresh.
    ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Resume"));
    h.Advance(1.5);
    ASSERT_TRUE(h.ui.PressBack()); // the HUD under the countdown pauses again
    h.Frames(2);
    EXPECT_FALSE(h.Shown("GameUI/Countdown"));
    // Still the one from the first countdown: being interrupted must not count as being done.
    EXPECT_EQ(log.Count("countdown done"), 1);
    EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::PAUSE);
    // The 1.5 s before the pause and these 2 s add up to 3.5 s, so a countdown that had merely
    // been hidden would have resumed the run by now.
    h.Advance(2.0);
    EXPECT_EQ(log.Count("resume"), 1) << "a paused countdown never resumes the run";
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Resume"));
    const double again = engine::Time::unscaledTime();
    ASSERT_TRUE(h.RunUntil([&] { return log.Count("resume") == 2; }, 4.0));
    EXPECT_GE(engine::Time::unscaledTime() - again, 3.0 - 1e-6);
}

// Seconds per frame for 30, 60 and 144 frames a second.
INSTANTIATE_TEST_SUITE_P(FrameSteps, RunFlowAtStep, ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));

TEST(RunFlow, GoingToTheBackgroundPausesOnlyARunUnderWay)
{
    // Each setUp brings a fresh scene into one state; `pauses` says whether going to the
    // background must raise a pause event there.
    struct Case {
        const char* name;
        std::function<void(MainSceneHarness&)> setUp;
        bool pauses;
    };
    const Case cases[] = {
        {"lobby", [](MainSceneHarness&) {}, false},
        {"running", [](MainSceneHarness& h) { StartRun(h); }, true},
        {"paused", [](MainSceneHarness& h) { StartRun(h); h.hub()->Pause(); }, false},
        {"dead", [](MainSceneHarness& h) { StartRun(h); Die(h); }, false},
        {"finished", [](MainSceneHarness& h) { StartRun(h); CurrentRun()->FinishRunning(); }, false},
        {"tutorial",
         [](MainSceneHarness& h) {
             StartRun(h);
             h.runManager()->SetState(STATE::PLAYING_TUTORIAL);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        c.setUp(h);
        // Created after setUp, because the "paused" case pauses by itself and that event must not
        // be counted.
        EventLog log;
        h.SetAppPaused(true);
        h.Frames(1);
        EXPECT_EQ(log.Count("pause"), c.pauses ? 1 : 0);
        h.SetAppPaused(false);
        h.Frames(2);
        EXPECT_EQ(log.Count("resume"), 0) << "coming back never resumes";
    }
}

TEST(RunFlow, PickupsGoWhereTheyBelong)
{
    MainSceneHarness h;
    StartRun(h);
    Inventory& inventory = Inventory::Instance();
    GameUIManager* hub = h.hub();
    // Each check below compares with a count taken here, so that items the inventory, the box
    // queue or the weekly event already hold do not matter.
    const int64_t keys = inventory.GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
    const int64_t heads = inventory.GetItemCount(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START);
    const int64_t doubles = inventory.GetItemCount(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START);
    const int64_t boxes = MysteryBoxManager::Instance().QueuedCount();
    const int32_t weekly = WeeklyEventManager::Instance().ObtainItemCount();
    const int64_t coins = inventory.GetItemCount(ITEM_PREDEFINED_ID::COIN);
    // One pickup of each kind through the same entry point, which sorts them by id: three go to
    // the inventory, the random box to the mystery box queue, the cat box becomes an active item
    // of this run, and the weekly item goes to its event.
    for (ITEM_PREDEFINED_ID id : {ITEM_PREDEFINED_ID::PEANUT, ITEM_PREDEFINED_ID::T_MEGA_HEAD_START,
                                  ITEM_PREDEFINED_ID::T_2X_OBTAIN_START, ITEM_PREDEFINED_ID::T_RANDOM_BOX,
                                  ITEM_PREDEFINED_ID::II_CATBOX, ITEM_PREDEFINED_ID::WEEKLY_EVENT_ITEM,
                                  ITEM_PREDEFINED_ID::COIN, ITEM_PREDEFINED_ID::T_USE_RIDE})
        hub->ObtainItem(Id(id));
    EXPECT_EQ(inventory.GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys + 1);
    EXPECT_EQ(inventory.GetItemCount(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START), heads + 1);
    EXPECT_EQ(inventory.GetItemCount(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START), doubles + 1);
    EXPECT_EQ(MysteryBoxManager::Instance().QueuedCount(), boxes + 1);
    EXPECT_EQ(GameDataManager::Instance().GetRunningItemState(Id(ITEM_PREDEFINED_ID::II_CATBOX))->CurrentState(),
              RunningData::ItemState::VALID);
    EXPECT_EQ(WeeklyEventManager::Instance().ObtainItemCount(), weekly + 1);
    // A coin or a ride ticket counts for the tasks only: nothing is added here.
    EXPECT_EQ(inventory.GetItemCount(ITEM_PREDEFINED_ID::COIN), coins);
    // Null means that no running item was ever made for the ticket, unlike the cat box, which has
    // one in state VALID.
    EXPECT_EQ(GameDataManager::Instance().GetRunningItemState(Id(ITEM_PREDEFINED_ID::T_USE_RIDE)), nullptr);
}

namespace {

// A run to its end: the start, a crash, the continue offer let go (a tap outside its panel after the guard).
void FinishARun(MainSceneHarness& h)
{
    // Being made of ASSERT macros, this must return void, and a failure ends just the helper: the
    // calling test goes on and has to check the result itself.
    StartRun(h);
    Die(h);
    h.Advance(0.7);
    // The size is tested first because back() on an empty stack is undefined. "Continue" on top
    // shows that the tap below will reach the offer.
    ASSERT_TRUE(h.BackStack().size() >= 2 && h.BackStack().back() == "Continue");
    auto tap = TapOutside(h);
    ASSERT_TRUE(tap) << tap;
    h.Frames(2);
}

} // namespace

TEST(RunFlow, TheReviewShowsOnceAndTheInterstitialKeepsItsRhythm)
{
    struct Case {
        const char* name;
        bool reviewShown;
        int64_t clearedStages;
        bool firstOpen;
        // The play count as it stands once this run has been counted. The test stores one less
        // beforehand, so a value of 3 starts from 2.
        int32_t playCountAfter;
        const char* interval;
        bool expectReview;
        bool expectAd;
        bool firstOpenAfter;
    };
    // The first ad is due at play count 3, as configured below; after that the interval of 2
    // counts, so 5 brings an ad and 6 does not. The review asks at 5 cleared stages but not at 2.
    // In "no ad before a review" the ad is withheld although the count is reached, yet the
    // first-open flag is still set.
    const Case cases[] = {
        {"first review", false, 5, false, 1, "2", true, false, false},
        {"before the first ad", true, 5, false, 2, "2", false, false, false},
        {"the first ad", true, 5, false, 3, "2", false, true, true},
        {"every second run", true, 5, true, 5, "2", false, true, true},
        {"between ads", true, 5, true, 6, "2", false, false, true},
        {"no ad before a review", false, 2, false, 3, "2", false, false, true},
        {"a zero interval never shows", true, 5, true, 5, "0", false, false, true},
        {"a negative interval never shows", true, 5, true, 5, "-2", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        // Both values are config strings and must be set before the run ends, which is when the ad
        // is decided on.
        SetConfig("AdInterstitial_FirstOpen_GamPlayCount", "3");
        SetConfig("AdInterstitial_GamePlayCount", c.interval);
        SharedData* shared = SharedData::Instance();
        ASSERT_NE(shared, nullptr);
        shared->SetReviewOpen(c.reviewShown);
        shared->SetAdInterstitialFirstOpen(c.firstOpen);
        shared->SetGamePlayCount(c.playCountAfter - 1);
        MyInfo::Instance().SetMyTopStage(c.clearedStages);
        // Compared as a difference, so that only an ad shown by this run counts.
        const int shownBefore = h.ads->ShowCount(engine::AdKind::Interstitial);
        FinishARun(h);
        h.Advance(1.5);
        EXPECT_EQ(shared->gamePlayCount(), c.playCountAfter);
        const bool review = h.Shown("PopupUI/Dialogs/ConfirmPopup");
        EXPECT_EQ(review, c.expectReview);
        EXPECT_EQ(h.ads->ShowCount(engine::AdKind::Interstitial) - shownBefore, c.expectAd ? 1 : 0);
        EXPECT_EQ(shared->isAdInterstitialFirstOpen(), c.firstOpenAfter);
        // An implication: where the review was expected, its flag must be set by now, before any
        // answer, so that it is not asked again. The other cases pass whatever the flag holds.
        EXPECT_TRUE(shared->isReviewOpen() || !c.expectReview);
        if (review) {
            // The dialog holds the result back. OK must ask for exactly one address, the app's own
            // store page, and the result follows after that.
            EXPECT_FALSE(h.Shown("GameUI/Result")) << "the result waits for the answer";
            ASSERT_TRUE(h.ui.Click("PopupUI/Dialogs/ConfirmPopup/Panel/CancelOK/OK"));
            const std::string id = engine::Settings::GetString("app.application_id", "com.zibrun.game");
            EXPECT_EQ(h.urls->Asked(), (std::vector<std::string>{"market://details?id=" + id}));
        }
        h.Advance(0.5);
        EXPECT_TRUE(h.Shown("GameUI/Result"));
        EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
    }
}

TEST(RunFlow, WritesAreHeldBackThroughTheRunAndTheSettlementCommitsOnce)
{
    MainSceneHarness h;
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 5);
    StartRun(h);
    EXPECT_FALSE(prefs.IsAllowUpdatePlayerPrefs());
    // Read after the start, so that commits made by the added keys and by the start itself are
    // left out. From here the count has to stand still until the run dies.
    const int atStart = store.SaveCount();
    // A run's frames: coins, score, jumps and the progress they make commit nothing.
    for (int i = 0; i < 50; ++i)
        h.hub()->ObtainCoin();
    h.Advance(3.0);
    EXPECT_EQ(store.SaveCount(), atStart);

    // Death lets the writes through and flushes them.
    Die(h);
    EXPECT_TRUE(prefs.IsAllowUpdatePlayerPrefs());
    const int afterDeath = store.SaveCount();
    // Greater or equal, as death need not commit anything when nothing is waiting to be written.
    EXPECT_GE(afterDeath, atStart);
    // A paid continue holds them back again.
    h.Advance(0.7);
    auto pay = h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe");
    ASSERT_TRUE(pay) << pay;
    EXPECT_FALSE(prefs.IsAllowUpdatePlayerPrefs());
    const int afterContinue = store.SaveCount();
    // Keeps the continued run alive for the 4 s. Another crash would let the writes through again
    // and move the save count.
    h.runner()->SetInvicible(100000.0f, false, false);
    h.Advance(4.0);
    EXPECT_EQ(store.SaveCount(), afterContinue);

    // The end: one commit holds the whole settlement.
    Die(h);
    // Taken after the crash, so that its flush is not counted: the one commit measured is that of
    // the settlement, made when the offer is declined.
    const int beforeEnd = store.SaveCount();
    h.Advance(0.7);
    ASSERT_TRUE(TapOutside(h));
    EXPECT_EQ(store.SaveCount(), beforeEnd + 1);
    EXPECT_TRUE(prefs.IsAllowUpdatePlayerPrefs());
}

TEST(RunFlow, LeavingFromThePauseScreenWritesWhatTheRunHeldBack)
{
    MainSceneHarness h;
    StartRun(h);
    h.Advance(2.0);
    ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
    h.Advance(0.3);
    ASSERT_TRUE(h.ui.Click("GameUI/Pause/Screen/Panel/Home"));
    EXPECT_EQ(h.BackStack(), Names{"Lobby"});
    EXPECT_TRUE(PlayerPrefsManager::Instance().IsAllowUpdatePlayerPrefs());
    // The run data is still there in the lobby, but out of the game and unsettled: leaving this
    // way lets the held writes go without paying the run out.
    EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::NOT_IN_GAME);
    EXPECT_FALSE(CurrentRun()->IsSettled()) << "a run left from the pause screen is not settled";
    EXPECT_EQ(h.runManager()->GetState(), STATE::LOBBY);
    // A change in the lobby now reaches the store at once.
    const int saves = engine::KeyValueStore::Main().SaveCount();
    // The count rises within the call, with no frame in between, which shows that the hold is
    // really gone.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::COIN, 10);
    EXPECT_GT(engine::KeyValueStore::Main().SaveCount(), saves);
}

TEST(RunFlow, TooFewKeysAtThePaymentEndTheRun)
{
    MainSceneHarness h;
    EventLog log;
    StartRun(h);
    Die(h);
    // The offer thought the keys were there; they went before the payment.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 5);
    // The offer is set up anew with 5 keys at hand, so its button takes the payment path. The 0.7
    // s below outlast the 0.5 s passed here.
    h.hub()->ResetContinue(5, CurrentRun()->KeyForContinue(), 0.5f);
    const int64_t price = CurrentRun()->KeyForContinue();
    // Leaves exactly one key too few. At a price of 1, all 5 are consumed and 0 remain; at a price
    // of 2, 4 are consumed and 1 remains. The payment must then take nothing, so the same number
    // is found after the click.
    Inventory::Instance().ConsumeItem(ITEM_PREDEFINED_ID::PEANUT, 5 - (price - 1), false);
    h.Advance(0.7);
    ASSERT_TRUE(h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe"));
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), price - 1);
    EXPECT_EQ(log.Count("continue"), 0);
    EXPECT_EQ(log.Count("finish"), 1);
    h.Advance(1.0);
    EXPECT_TRUE(h.Shown("GameUI/Result"));
}

TEST(RunFlow, ARunEndsAndIsSettledOnceWhateverEndsItInTheSameFrame)
{
    MainSceneHarness h;
    EventLog log;
    StartRun(h);
    h.hub()->ObtainCoin();
    Die(h);
    // Read before the offer closes: the coin picked up reaches the inventory when the run is
    // settled, not at the crash.
    const int64_t coins = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN);
    // The stage's end reported as the continue offer is let go.
    h.hub()->i_objContinue->Close(false);
    // Closing the offer has already ended the run, so these two calls come to a run that is over.
    // A second settlement would raise another finish event and add the coin again, giving more
    // than coins + 1.
    h.hub()->StartGameResult();
    h.hub()->FinishRunning();
    EXPECT_EQ(log.Count("finish"), 1);
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN), coins + 1);
    h.Advance(1.0);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
}

TEST(RunFlow, ThePauseButtonPausesOnlyALiveRunOutsideTheTutorialBeforeItsEnd)
{
    struct Case {
        const char* name;
        std::function<void(MainSceneHarness&)> setUp;
        bool pauses;
    };
    const Case cases[] = {
        {"running", [](MainSceneHarness&) {}, true},
        {"dead", [](MainSceneHarness& h) { Die(h); }, false},
        {"tutorial", [](MainSceneHarness& h) { h.runManager()->SetState(STATE::PLAYING_TUTORIAL); }, false},
        {"finished", [](MainSceneHarness&) { CurrentRun()->FinishRunning(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneHarness h;
        StartRun(h);
        // Outlasts the start banner, so that the state made by setUp is the one thing that decides
        // whether the pause goes through.
        h.Advance(2.0);
        c.setUp(h);
        EventLog log;
        // The pause button and the back key are one action.
        h.hub()->i_objRunningUI->OnClick_BackButton();
        EXPECT_EQ(log.Count("pause"), c.pauses ? 1 : 0);
    }
}

TEST(RunFlow, TheInterstitialQuietsTheEffectsWithoutTouchingTheStoredSwitch)
{
    MainSceneHarness h;
    // This ad manager keeps the interstitial open until the test calls its pending callback, which
    // makes the time during the ad observable. The test holds its own pointer to do so, and the
    // hook puts the manager in place of the harness's.
    auto ads = std::make_shared<HandAnsweredAds>();
    ads->holdInterstitials = true;
    ScopedHook<IAdManager> scoped(ads);
    SharedData* shared = SharedData::Instance();
    // The review counts as shown and both ad settings are 1, so the very first run ends with an
    // interstitial and no dialog gets in its way.
    shared->SetReviewOpen(true);
    shared->SetAdInterstitialFirstOpen(true);
    SetConfig("AdInterstitial_FirstOpen_GamPlayCount", "1");
    SetConfig("AdInterstitial_GamePlayCount", "1");
    SoundManager* sound = SoundManager::Instance();
    const bool effects = sound->IsEffectSound();
    const std::string stored = engine::KeyValueStore::Main().GetString("EffectSoundOn");
    FinishARun(h);
    // Has to be an ASSERT: without a held interstitial there would be no callback to call further
    // down.
    ASSERT_EQ(ads->interstitials, 1);
    EXPECT_TRUE(sound->IsAdMuted());
    // Muting for the ad is a state of its own. The player's switch and its stored value stay as
    // they were, so an app closed during the ad does not start silent the next time.
    EXPECT_EQ(sound->IsEffectSound(), effects);
    EXPECT_EQ(engine::KeyValueStore::Main().GetString("EffectSoundOn"), stored);
    h.Advance(2.0);
    EXPECT_FALSE(h.Shown("GameUI/Result")) << "the result waits for the ad";
    ads->pendingInterstitial();
    h.Frames(1);
    EXPECT_FALSE(sound->IsAdMuted());
    EXPECT_TRUE(h.Shown("GameUI/Result"));
    EXPECT_EQ(engine::KeyValueStore::Main().GetString("EffectSoundOn"), stored);
}

TEST(RunFlow, ThePauseScreenShowsAtMostItsThreeStars)
{
    // None, some, and more than the screen has slots for.
    for (int stars : {0, 2, 5}) {
        SCOPED_TRACE(stars);
        MainSceneHarness h;
        StartRun(h);
        for (int i = 0; i < stars; ++i)
            GameDataManager::Instance().AddStar();
        // Has to listen before the click, since the message comes while the pause screen fills its
        // slots.
        engine::LogCapture log;
        ASSERT_TRUE(h.ui.Click("GameUI/Running/Pause"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(h.Shown("GameUI/Pause/Screen/Panel/Stars/Slot" + std::to_string(i) + "/Star"), i < stars);
        EXPECT_EQ(log.Count("Number of stars is supposed to be below 3"), stars > 3 ? 1 : 0);
    }
}
