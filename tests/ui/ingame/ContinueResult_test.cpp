/*
 * Tests the offer to continue after a death: its price, its clock, and the ways out by paying,
 * watching an ad, visiting the store, declining or running out of time. Most tests start a run in
 * the harness, make the runner die, and move simulated time on. They read the clock from the
 * ring's fill, which grows from 0 as time is used up, and the outcome from the back stack. Tests
 * that need another price, reward or time limit change the offer or its configuration first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/content/EtcConfigData.hpp"
#include "data/content/EtcConfigManager.hpp"
#include "data/content/StageDataManager.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "run/scene/HeadlessRun.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/ZibInGameConfig.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/frame/ADRewardPopup.hpp"
#include "ui/frame/AdRewardConfig.hpp"
#include "ui/frame/PopupManager.hpp"
#include "ui/frame/ScreenFronts.hpp"
#include "ui/ingame/Continue.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/ingame/ResultCharacterModel.hpp"
#include "ui/ingame/Score.hpp"

using namespace zib;
using namespace ingametest;

namespace {

constexpr const char* kClock = "GameUI/Continue/Panel/Clock/Ring";
constexpr const char* kPay = "GameUI/Continue/Panel/Clock/SaveMe";
constexpr const char* kAd = "GameUI/Continue/Panel/AdRewardVideo";
constexpr const char* kConfirm = "PopupUI/Dialogs/ConfirmPopup";

// Collects what the offer answers, in order, so a test can see both the values and how often it
// answered.
struct Answers {
    std::vector<bool> heard;
    // The callback holds a pointer to this object, which must therefore outlive any close of the
    // offer.
    Continue::ONCLOSE Callback()
    {
        return [this](bool b) { heard.push_back(b); };
    }
};

} // namespace

TEST(ContinueOffer, ThePriceFieldGrowsWithItsDigits)
{
    // One digit takes 50 and each further digit 38 more: 1000 has four, so 50 + 3 * 38 = 164. Zero
    // counts as one digit, and a minus sign adds no width.
    const std::pair<int64_t, float> cases[] = {{0, 50}, {1, 50}, {9, 50}, {10, 88}, {99, 88}, {100, 126}, {1000, 164},
                                               {-3, 50}, {999999999999LL, 50 + 38 * 11}};
    for (const auto& [price, width] : cases)
        EXPECT_FLOAT_EQ(Continue::CostWidth(price), width) << price;
}

TEST(ContinueOffer, TheGuardTheClockAndTheTimeout)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    ASSERT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::DEAD);
    // 0.3 s in, a tap outside is taken for the run's last swipe; at 0.6 s it declines.
    h.Advance(0.3 - h.frameSeconds());
    // The tap itself succeeds; the offer is what ignores it, so the offer must still be up.
    ASSERT_TRUE(TapOutside(h));
    EXPECT_TRUE(h.Shown("GameUI/Continue"));
    const float fill = *h.ui.Fill(kClock);
    EXPECT_GT(fill, 0.0f);
    EXPECT_LT(fill, 0.2f);
    h.Advance(0.3);
    ASSERT_TRUE(TapOutside(h));
    EXPECT_FALSE(h.Shown("GameUI/Continue"));
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
}

TEST(ContinueOffer, TheClockEndsTheOfferAtTheTuningRowsTimeAtEveryFrameStep)
{
    // From coarse to fine steps, the offer must last the same time, not the same number of frames.
    for (double step : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        SCOPED_TRACE(step);
        MainSceneHarness::Options o;
        o.frameSeconds = step;
        MainSceneHarness h(o);
        StartRun(h);
        Die(h);
        // Read from the live tuning rather than written here, so the test follows a change of the
        // configured time.
        const float limit = ZibInGameConfig::config()->continueTime;
        ASSERT_GT(limit, 0.0f);
        const double opened = engine::Time::unscaledTime();
        // The extra second bounds the wait, so a stuck clock fails the test instead of looping on.
        ASSERT_TRUE(h.RunUntil([&] { return !h.Shown("GameUI/Continue"); }, limit + 1.0));
        const double took = engine::Time::unscaledTime() - opened;
        EXPECT_GE(took, limit - 1e-4);
        // It may end up to three frames late: at 30 frames a second that is 0.1 s. It may not end
        // early, beyond rounding.
        EXPECT_LE(took, limit + 3 * step + 1e-4);
        EXPECT_EQ(CurrentRun()->CurrentState(), RunningData::State::DEAD) << "declined, not continued";
    }
}

TEST(ContinueOffer, ARewardedAdHoldsTheClockAtItsStartUntilTheRewardIsSeen)
{
    MainSceneHarness h;
    // The test keeps its own handle on the ad manager, because it answers the ad by hand later.
    auto ads = std::make_shared<HandAnsweredAds>();
    ScopedHook<IAdManager> scoped(ads);
    StartRun(h);
    Die(h);
    h.Advance(4.0);
    // Four seconds filling 0.8 means an offer of about five seconds; the other waits in this test
    // build on that.
    EXPECT_NEAR(*h.ui.Fill(kClock), 0.8f, 0.03f);
    ASSERT_TRUE(h.ui.Click(kAd));
    // Twice the length of the offer, so a clock that kept running would have ended it.
    h.Advance(10.0);
    EXPECT_EQ(*h.ui.Fill(kClock), 0.0f) << "the clock stays at its start while the ad plays";
    EXPECT_TRUE(h.Shown("GameUI/Continue"));
    const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
    ASSERT_TRUE(ads->pending);
    // Plays the ad's end: the stored callback is called with success, and the frames after it let
    // the reward and popup appear.
    ads->pending(eRewardAdResult::SUCCESS);
    h.Frames(2);
    // The reward: the configured keys added, the popup over the offer, the offer showing the new keys.
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys + 1);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue", "ADRewardPopup"}));
    EXPECT_EQ(*h.ui.PlainText("GameUI/Continue/Panel/RemainKey/Value"), "x " + std::to_string(keys + 1));
    EXPECT_TRUE(h.hub()->i_objContinue->isRemainDia) << "the reward paid for the continue";
    h.Advance(3.0);
    EXPECT_EQ(*h.ui.Fill(kClock), 0.0f) << "still held while the reward popup is up";
    // Closing the reward popup is what lets the clock go again.
    ASSERT_TRUE(h.ui.TapAnywhere());
    EXPECT_FALSE(h.Shown("PopupUI/Popups/ADRewardPopup"));
    // A whole new time from here.
    h.Advance(4.0);
    EXPECT_TRUE(h.Shown("GameUI/Continue"));
    EXPECT_NEAR(*h.ui.Fill(kClock), 0.8f, 0.03f);
    // 4.0 + 1.2 is 5.2 seconds since the popup closed, just past a full new offer.
    h.Advance(1.2);
    EXPECT_FALSE(h.Shown("GameUI/Continue"));
}

TEST(ContinueOffer, AnOfflineAdTapDoesNotStopTheClockOfThisOfferOrTheNext)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    h.SetOnline(false);
    h.Advance(1.0);
    ASSERT_TRUE(h.ui.Click(kAd));
    ASSERT_TRUE(h.ui.Click(std::string(kConfirm) + "/Panel/OK/OK")) << "the network notice";
    // About two seconds have run in all, which should fill some 0.4 of the ring; a clock stopped
    // by the ad tap would stay lower.
    h.Advance(1.0);
    EXPECT_GT(*h.ui.Fill(kClock), 0.3f) << "the clock runs on";
    // Paid this time, so a second death opens a second offer.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 10);
    // Shows the offer the new key count, so that the pay button pays instead of asking about a
    // shortage.
    h.hub()->ResetContinue(10, CurrentRun()->KeyForContinue(), 0.5f);
    h.Advance(0.6);
    ASSERT_TRUE(h.ui.Click(kPay));
    h.Advance(3.5);
    Die(h);
    h.Advance(2.0);
    // A fresh offer starts from zero: two seconds in, the fill is two over the configured time,
    // with nothing left from the first one.
    EXPECT_NEAR(*h.ui.Fill(kClock), 2.0f / ZibInGameConfig::config()->continueTime, 0.05f);
}

TEST(ContinueOffer, TooFewKeysAskBeforeTheStoreAndCancelBringsTheOfferBackWithAFullClock)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    // Price 100 and 3 keys.
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 3 - Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT));
    Continue* offer = h.hub()->i_objContinue.get();
    // 100 asked and 3 held leaves 97 short, and the three-digit price makes the field 50 + 2 * 38
    // = 126 wide.
    offer->Reset(3, 100, 0.5f);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(offer->i_rtfmCost->transform())->width(), 126.0f);
    EXPECT_EQ(offer->m_lShortageDia, 97);
    EXPECT_EQ(*h.ui.PlainText("GameUI/Continue/Panel/Price/Cost/Value"), "x 100");
    h.Advance(2.0);
    ASSERT_TRUE(h.ui.Click(kPay));
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue", "ConfirmPopup"}));
    EXPECT_NE((*h.ui.PlainText(std::string(kConfirm) + "/Panel/Contents")).find("97"), std::string::npos);
    // Longer than a whole offer, so only a stopped clock keeps it open.
    h.Advance(10.0);
    EXPECT_TRUE(h.Shown("GameUI/Continue")) << "the clock stops while the question is up";
    ASSERT_TRUE(h.ui.Click(std::string(kConfirm) + "/Panel/CancelOK/Cancel"));
    h.Frames(2);
    EXPECT_LT(*h.ui.Fill(kClock), 0.05f);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    // Cancel brought back the run's own price (1) against the 3 keys held: payable now. With none held, OK
    // opens the store popup over the offer; closing it brings the offer back with the keys now held.
    EXPECT_TRUE(offer->isRemainDia);
    // Takes the last 3 keys, so that paying falls short again and the question returns.
    Inventory::Instance().ConsumeItem(ITEM_PREDEFINED_ID::PEANUT, 3, false);
    h.hub()->ResetContinue(0, CurrentRun()->KeyForContinue(), 0.5f);
    ASSERT_TRUE(h.ui.Click(kPay));
    h.Advance(0.3);
    auto ok = h.ui.Click(std::string(kConfirm) + "/Panel/CancelOK/OK");
    ASSERT_TRUE(ok) << ok;
    // The question has left the stack and the store lies directly over the offer, so one step back
    // returns to it.
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue", "StorePopup"}));
    ASSERT_TRUE(h.ui.PressBack());
    h.Advance(1.0);
    EXPECT_EQ(h.BackStack(), (Names{"Running", "Continue"}));
    EXPECT_TRUE(h.Shown("GameUI/Continue"));
    // The clock is running again a second after the store closed.
    EXPECT_GT(*h.ui.Fill(kClock), 0.1f);
}

TEST(ContinueOffer, AMalformedRewardHidesTheAdAndGrantsNothing)
{
    // Among the bad values are a missing count, an unknown item, a count that is no number, a
    // negative one and a number in place of the item's name.
    for (const char* value : {"PEANUT", "NOT_AN_ITEM:3", "PEANUT:x", "PEANUT:-2", ":", "", "1:5"}) {
        SCOPED_TRACE(value);
        MainSceneHarness h;
        engine::LogCapture log;
        SetConfig("AdReward_Countinue", value);
        EXPECT_FALSE(AdRewardConfig::Parse(value));
        StartRun(h);
        Die(h);
        EXPECT_FALSE(h.Shown(kAd));
        // The bad value is reported exactly once, not on every frame or check.
        EXPECT_EQ(log.Count("AdReward_Countinue", engine::LogLevel::Error), 1);
        const int64_t keys = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT);
        // Even asked for from code, the ad grants nothing.
        h.hub()->i_objContinue->OnClick_AdRewardVideo();
        // Long enough for the offer to run out, so a late grant would show as well.
        h.Advance(8.0);
        EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), keys);
    }
    // The counterpart: a well-formed value is accepted even with spaces around its parts.
    ASSERT_TRUE(AdRewardConfig::Parse(" COIN : 300 "));
    EXPECT_EQ(AdRewardConfig::Parse("COIN:300")->count, 300);
}

TEST(ContinueOffer, AZeroContinueTimeEndsTheOfferWithoutDividingByZero)
{
    // Zero, below zero or not a number: no time to continue, and the offer ends at once.
    for (const float seconds : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // NaN needs its own case because every ordered comparison with it is false, so a test for
        // zero or below does not catch it.
        SCOPED_TRACE(seconds);
        auto tuning = HeadlessRun::ShippedTuningRow(0);
        ASSERT_TRUE(tuning);
        tuning->continueTime = seconds;
        MainSceneHarness h;
        // The override points at this pass's local row, so it is cleared before the row goes out
        // of scope.
        ZibInGameConfig::SetConfigForTest(&*tuning);
        StartRun(h);
        Die(h);
        h.Frames(3);
        EXPECT_FALSE(h.Shown("GameUI/Continue"));
        h.Advance(1.0);
        EXPECT_EQ(h.BackStack(), (Names{"Running", "Result"}));
        ZibInGameConfig::SetConfigForTest(nullptr);
    }
}

TEST(ContinueOffer, ASecondCloseAnswersNothingAndPopsNothing)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    Continue* offer = h.hub()->i_objContinue.get();
    Answers answers;
    // Replaces the run's own callback, so the answer reaches only this test. That is why no Result
    // follows on the stack at the end.
    offer->m_fnOnClose = answers.Callback();
    offer->Close(false);
    offer->Close(true);
    offer->OnClick_Blank();
    // Only the first close answers; the later true and the tap on the blank area add nothing.
    EXPECT_EQ(answers.heard, std::vector<bool>{false});
    EXPECT_EQ(h.BackStack(), Names{"Running"});
}

TEST(ContinueOffer, TheClockStandsStillWhileTheGameIsInTheBackground)
{
    MainSceneHarness h;
    StartRun(h);
    Die(h);
    h.Advance(1.0);
    const float before = *h.ui.Fill(kClock);
    h.SetAppPaused(true);
    h.Frames(1);
    // Ten seconds is about twice the offer's length, yet the fill may move by no more than 0.02.
    h.Advance(10.0);
    EXPECT_TRUE(h.Shown("GameUI/Continue"));
    EXPECT_NEAR(*h.ui.Fill(kClock), before, 0.02f);
    h.SetAppPaused(false);
    h.Advance(1.0);
    // Back in the foreground the clock goes on from where it stood: one more second adds about
    // 0.2.
    EXPECT_GT(*h.ui.Fill(kClock), before + 0.1f);
}
