/*
 * Starts runs in a full main scene built by the harness and checks what the running HUD shows:
 * item slots with their gauges, the start-of-run buttons, the texts and the gold pocket hint.
 * Items come in through the hub or the run manager, frames are then stepped, and the outcome is
 * read from the slot objects as well as from GameDataManager's item state, because a gauge running
 * out has to end both. Owned items are put into the Inventory before StartRun. Slot pointers are
 * kept across frames, so a later comparison can tell a reused slot from a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "support/MainSceneHarness.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/HighScore.hpp"
#include "ui/ingame/IngameTestSupport.hpp"
#include "ui/ingame/InGameItem.hpp"
#include "ui/ingame/InGameItemList.hpp"
#include "ui/ingame/Running.hpp"
#include "ui/ingame/StartingPointItem.hpp"
#include "ui/ingame/StartingPointItemList.hpp"

using namespace zib;
using namespace ingametest;
using ItemState = RunningData::ItemState;

namespace {

// The hub, the item list and the data manager are called with plain int32_t ids here, so the enum
// is converted at compile time.
constexpr int32_t Id(ITEM_PREDEFINED_ID id) { return static_cast<int32_t>(id); }
constexpr int32_t kMagnet = Id(ITEM_PREDEFINED_ID::II_VACUUM_CLEANER);
constexpr int32_t kRide = Id(ITEM_PREDEFINED_ID::T_USE_RIDE);

InGameItemList& Items(MainSceneHarness& h) { return *h.hub()->i_objRunningUI->i_objInGameItemList; }

// A missing state (null) is folded into INVALID, so callers can compare directly. The price is
// that INVALID does not tell an item that was never taken from one that is over.
ItemState StateOf(int32_t id)
{
    const RunningData::RunningItemState* s = GameDataManager::Instance().GetRunningItemState(id);
    return s ? s->CurrentState() : ItemState::INVALID;
}

// Counts children by activeSelf, their own flag, so the result does not depend on whether the slot
// above them is shown. A full gauge counts 8.
int SegmentsShown(InGameItem* slot)
{
    int n = 0;
    for (int i = 0; i < slot->i_trfGaugeHolder->childCount(); ++i)
        n += slot->i_trfGaugeHolder->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// Looks only for the attachment's name in the runner's list; the handle stored with it is not
// examined.
bool MagnetEffectOn(MainSceneHarness& h)
{
    for (const auto& [name, handle] : h.runner()->attachments)
        if (name == "FX_Magnet")
            return true;
    return false;
}

// The parameter is the length of one frame in seconds.
class HudAtStep : public ::testing::TestWithParam<double> {};

} // namespace

TEST_P(HudAtStep, APowerUpEndsWhenItsGaugeRunsOut)
{
    MainSceneHarness::Options o;
    o.frameSeconds = GetParam();
    MainSceneHarness h(o);
    StartRun(h);
    // A magnet taken the way the runner takes one.
    h.runManager()->OnGettingItem(kMagnet);
    // Taking the item gives it its gauge; the runner's magnet is switched on by a separate call,
    // so that the check at the end has an effect to see disappear.
    h.runner()->SetMagnet(true);
    const float duration = GameDataManager::Instance().GetInstantItemDuration(kMagnet);
    // Guards the timing below: with a duration of 0 the item would be over before its full gauge
    // could be seen.
    ASSERT_GT(duration, 1.0f);
    const double takenAt = engine::Time::timeAsDouble();
    InGameItem* slot = Items(h).FindItem(kMagnet);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*h.ui.Sprite("GameUI/Running/Items/Grid/" + slot->gameObject()->name() + "/Icon"),
              "Sprite/ItemIcon/II_VACUUM_CLEANER");
    h.Frames(1);
    EXPECT_EQ(SegmentsShown(slot), 8);
    // The limit is one second past the duration, so an item that never ends fails here instead of
    // running on.
    ASSERT_TRUE(h.RunUntil([&] { return StateOf(kMagnet) != ItemState::VALID; }, duration + 1.0));
    const double lasted = engine::Time::timeAsDouble() - takenAt;
    EXPECT_GE(lasted, duration - 1e-3);
    // The end can only fall on a frame, so up to two frames of lateness are allowed: about 0.067 s
    // at 1/30 and 0.014 s at 1/144. The extra 1e-3 absorbs rounding.
    EXPECT_LE(lasted, duration + 2 * GetParam() + 1e-3);
    // The player sees it end: the slot goes, and the runner's magnet with it.
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_FALSE(MagnetEffectOn(h));
    EXPECT_TRUE(Items(h).Items().empty());
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, HudAtStep, ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0));

TEST(Hud, SlotsRefillTakeTheFrontAndAnItemWithoutASlotEndsAtOnce)
{
    MainSceneHarness h;
    StartRun(h);
    GameUIManager* hub = h.hub();
    hub->ObtainItem(kMagnet);
    // Some of the gauge has to be used up first, or a refill could not be told from a second
    // pickup that did nothing.
    h.Advance(2.0);
    InGameItem* magnet = Items(h).FindItem(kMagnet);
    ASSERT_NE(magnet, nullptr);
    EXPECT_LT(SegmentsShown(magnet), 8);
    // The same item again refills its slot.
    hub->ObtainItem(kMagnet);
    h.Frames(2);
    // Comparing the pointers shows that the same slot object was refilled; the size check below
    // shows that no second entry was added.
    EXPECT_EQ(Items(h).FindItem(kMagnet), magnet);
    EXPECT_EQ(SegmentsShown(magnet), 8);
    EXPECT_EQ(Items(h).Items().size(), 1u);
    // Every timed item at once: each its own slot, the newest at the front of the row.
    for (int32_t id : {15, 16, 18, 19})
        hub->ObtainItem(id);
    // The magnet still running plus the four new ids make five.
    EXPECT_EQ(Items(h).Items().size(), 5u);
    EXPECT_EQ(Items(h).FindItem(19)->transform()->GetSiblingIndex(), 0);

    // No slot free (every slot object taken): the item ends at once instead of for the rest of the run.
    engine::LogCapture log;
    // The list is emptied first, otherwise the magnet would still have a slot to refill. Switching
    // every grid child on by hand then makes each slot object look taken, although the list holds
    // no items.
    Items(h).Reset();
    engine::Transform* grid = Items(h).i_tfmGrid.get();
    for (int i = 0; i < grid->childCount(); ++i)
        grid->GetChild(i)->gameObject()->SetActive(true);
    hub->ObtainItem(kMagnet);
    EXPECT_EQ(log.Count("no more slot for in-game item", engine::LogLevel::Error), 1);
    EXPECT_NE(StateOf(kMagnet), ItemState::VALID) << "an item without a gauge is ended at once";
}

TEST(Hud, TheGoldPocketHoldsEveryGaugeAndAPendingRefill)
{
    MainSceneHarness h;
    StartRun(h);
    h.hub()->ObtainItem(kMagnet);
    // One second off the gauge keeps the held value clearly below a full one, so the refill at the
    // end can be recognised.
    h.Advance(1.0);
    InGameItem* slot = Items(h).FindItem(kMagnet);
    const float before = slot->RemainTime();
    using Mode = ZibRunnerController::MOVING_TYPE;
    h.runner()->SetMovingType(Mode::GOLDPOCKET, true);
    h.Frames(1);
    const float held = slot->RemainTime();
    // The tolerance leaves room for the frame stepped since the earlier reading.
    EXPECT_NEAR(held, before, 0.05f);
    h.hub()->ObtainItem(kMagnet);
    h.Advance(3.0);
    // Compared with the value read inside the pocket: three seconds there neither run the gauge
    // down nor let the second magnet raise it.
    EXPECT_FLOAT_EQ(slot->RemainTime(), held);
    h.runner()->SetMovingType(Mode::GOLDPOCKET, false);
    h.Frames(1);
    EXPECT_NEAR(slot->RemainTime(), GameDataManager::Instance().GetInstantItemDuration(kMagnet), 0.05f)
        << "the refill waited for the pocket's end";
}

TEST(Hud, ARideCoolsDownBlinkingThenFreesItsSlot)
{
    MainSceneHarness h;
    // Two rides are owned and TryRide uses one, which is why the slot's count reads 1.
    Inventory::Instance().AddItem(kRide, 2);
    StartRun(h);
    h.runManager()->TryRide();
    InGameItem* slot = Items(h).FindItem(kRide);
    ASSERT_NE(slot, nullptr);
    const float rideTime = CurrentRun()->RideTime();
    const float cooldown = CurrentRun()->RideCooltime();
    ASSERT_GT(cooldown, 1.0f);
    EXPECT_EQ(*h.ui.PlainText("GameUI/Running/Items/Grid/" + slot->gameObject()->name() + "/RemainCount"), "1");
    // The extra 0.1 s carries the run past the ride's last frame, where the state turns from VALID
    // to INHIBIT.
    h.Advance(rideTime + 0.1);
    EXPECT_EQ(StateOf(kRide), ItemState::INHIBIT);
    EXPECT_TRUE(slot->gameObject()->activeSelf()) << "the slot stays for the cooldown";
    // A refused ride while it cools shows nothing new.
    h.hub()->UseDisableVehicle();
    EXPECT_EQ(Items(h).Items().size(), 1u);
    // The icon blinks: half a second hidden, half a second shown.
    std::vector<bool> seen;
    // Eight samples 0.25 s apart span 2 s, two whole blink periods, so both phases are met
    // wherever in the blink the sampling starts. The checks ask only that each was seen, not in
    // which order.
    for (int i = 0; i < 8; ++i) {
        h.Advance(0.25);
        seen.push_back(slot->i_imgIcon->enabled());
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0);
    // A whole cooldown on top of the 2 s already sampled, so its end is certainly past.
    h.Advance(cooldown);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_EQ(StateOf(kRide), ItemState::INVALID);
    EXPECT_TRUE(Items(h).Items().empty());
}

TEST(Hud, ARefusedRideBlinksItsMarkAndARideThatStartsMeanwhileTakesTheSlotOver)
{
    MainSceneHarness h;
    Inventory::Instance().AddItem(kRide, 2);
    StartRun(h);
    // No ride is running here, so the refusal itself takes a slot, in its disabled form and
    // without a gauge.
    h.hub()->UseDisableVehicle();
    InGameItem* slot = Items(h).FindItem(kRide);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsDisable());
    EXPECT_FALSE(slot->i_imgDisable->gameObject()->activeSelf()) << "the mark starts hidden";
    h.Advance(0.35);
    EXPECT_TRUE(slot->i_imgDisable->gameObject()->activeSelf());
    // Together with the 0.35 s above this makes 2.55 s, by which time the blink is over and has
    // given the slot back.
    h.Advance(2.2);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    EXPECT_TRUE(Items(h).Items().empty());

    // Refused, and then the ride starts within the blink: its gauge takes the slot and ends the ride on time.
    h.hub()->UseDisableVehicle();
    h.Advance(0.5);
    h.runManager()->TryRide();
    InGameItem* ride = Items(h).FindItem(kRide);
    // The ride has to take over the very slot that was blinking. If the blink kept its own timer
    // on it, the slot would be freed early and no gauge would be left to end the ride.
    ASSERT_EQ(ride, slot);
    EXPECT_FALSE(ride->IsDisable());
    h.Advance(CurrentRun()->RideTime() + 0.1);
    EXPECT_EQ(StateOf(kRide), ItemState::INHIBIT) << "the ride ended";
}

TEST(Hud, AResetFreesEverySlotWithoutAReport)
{
    MainSceneHarness h;
    StartRun(h);
    h.hub()->ObtainItem(kMagnet);
    h.hub()->ObtainItem(16);
    h.Advance(1.0);
    Items(h).Reset();
    // Gives a gauge that was left running the chance to run out and report. The magnet staying
    // VALID shows that the end of an item comes from its gauge, and that Reset drops the gauge
    // silently.
    h.Advance(30.0);
    EXPECT_TRUE(Items(h).Items().empty());
    EXPECT_EQ(StateOf(kMagnet), ItemState::VALID) << "a reset reports nothing";
}

TEST(Hud, HeadStartButtonsSlideInWaitAndSlideOutOnUnscaledTime)
{
    MainSceneHarness h;
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START, 2);
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START, 1);
    const double started = engine::Time::unscaledTimeAsDouble();
    // The start banner is not waited out, because the slide-in would be over by then.
    StartRun(h, false);
    StartingPointItemList& list = *h.hub()->i_objRunningUI->i_objStartingPointItemList;
    ASSERT_EQ(list.Buttons().size(), 2u);
    StartingPointItem* head = list.Buttons()[0];
    StartingPointItem* doubler = list.Buttons()[1];
    auto x = [](StartingPointItem* b) { return engine::RectTransform::Of(b->transform())->anchoredPosition().x; };
    // i_fLeft_X is the hidden position and the larger of the two x values: sliding in lowers x to
    // i_fRight_X, sliding out raises it again.
    EXPECT_FLOAT_EQ(x(head), list.i_fLeft_X);
    // The exact comparison relies on the slide setting its end value itself on the last step, not
    // merely coming near it.
    ASSERT_TRUE(h.RunUntil([&] { return x(head) == list.i_fRight_X; }, 1.0));
    // Accepts an arrival two to four frames after the 0.5 s slide: three frames of start-up, one
    // more or less.
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - started, 0.5 + 3 * h.frameSeconds(), h.frameSeconds() + 1e-6);
    // The doubler's limit is 1: one tap spends it and it slides out at once, never to be pressed again.
    const int64_t doublers = Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START);
    ASSERT_TRUE(h.ui.Click("GameUI/Running/HeadStart/Grid/" + doubler->gameObject()->name() + "/Use"));
    EXPECT_EQ(Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START), doublers - 1);
    EXPECT_FALSE(doubler->i_btnUse->interactable());
    h.Advance(0.6);
    EXPECT_FLOAT_EQ(x(doubler), list.i_fLeft_X);
    // The head start waits its 5 s, then slides out, ending at about 6 s.
    ASSERT_TRUE(h.RunUntil([&] { return x(head) > list.i_fRight_X; }, 6.0));
    // 0.5 s of sliding in plus the 5 s wait gives 5.5; another 0.5 s of sliding out gives the 6.0
    // checked below.
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - started, 5.5, 0.1);
    ASSERT_TRUE(h.RunUntil([&] { return x(head) == list.i_fLeft_X; }, 1.0));
    EXPECT_NEAR(engine::Time::unscaledTimeAsDouble() - started, 6.0, 0.1);
}

TEST(Hud, APauseHoldsASlidingButtonAndDeathTakesTheButtonsAwayForGood)
{
    MainSceneHarness h;
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_MEGA_HEAD_START, 2);
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::PEANUT, 5);
    StartRun(h, false);
    StartingPointItemList& list = *h.hub()->i_objRunningUI->i_objStartingPointItemList;
    StartingPointItem* head = list.Buttons()[0];
    auto x = [&] { return engine::RectTransform::Of(head->transform())->anchoredPosition().x; };
    // Half of the 0.5 s slide, so the held position lies strictly between the two ends.
    h.Advance(0.25);
    h.hub()->Pause();
    const float held = x();
    EXPECT_GT(held, list.i_fRight_X);
    EXPECT_LT(held, list.i_fLeft_X);
    // The slide runs on unscaled time, which goes on during a pause, so the button stays put only
    // if the pause holds it explicitly.
    h.Advance(2.0);
    EXPECT_FLOAT_EQ(x(), held);
    h.hub()->Resume();
    h.Advance(0.5);
    EXPECT_FLOAT_EQ(x(), list.i_fRight_X);
    Die(h);
    EXPECT_TRUE(list.Buttons().empty());
    h.Advance(0.7);
    ASSERT_TRUE(h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe"));
    h.Advance(2.0);
    EXPECT_TRUE(list.Buttons().empty()) << "a continue does not bring them back";
}

TEST(Hud, TheTextsAndTheScoreToBeat)
{
    MainSceneHarness h;
    StartRun(h);
    for (int i = 0; i < 12; ++i)
        h.hub()->ObtainCoin();
    h.Frames(2);
    EXPECT_EQ(*h.ui.PlainText("GameUI/Running/Coins/Value"), "12");
    EXPECT_EQ(*h.ui.PlainText("GameUI/Running/Multiplier/Value"), "01");
    EXPECT_EQ(*h.ui.PlainText("GameUI/Running/Stage/Value"), "阶段 1");
    EXPECT_EQ(*h.ui.PlainText("GameUI/Running/Score/Value"), std::to_string(CurrentRun()->Score()));
    // Both widths fit 42 plus 23 for each character: 42 + 5 * 23 = 157 and 42 + 23 = 65.
    EXPECT_FLOAT_EQ(HighScore::WidthFor(5), 157.0f);
    EXPECT_FLOAT_EQ(HighScore::WidthFor(1), 65.0f);
    const std::string target = *h.ui.PlainText("GameUI/Running/HighScore/Target");
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(h.ui.Find("GameUI/Running/HighScore")->transform())->width(),
                    HighScore::WidthFor(target.size()));
    h.hub()->ObtainItem(Id(ITEM_PREDEFINED_ID::II_2X_OBTAIN));
    h.Frames(1);
    EXPECT_EQ(*h.ui.PlainText("GameUI/Running/Multiplier/Value"), "02");
}

TEST(Hud, TheGoldPocketsTapHintShowsForTwoSeconds)
{
    MainSceneHarness h;
    StartRun(h);
    EXPECT_FALSE(h.Shown("GameUI/Running/GoldPocketTap"));
    h.hub()->OnStartGoldPocket();
    EXPECT_TRUE(h.Shown("GameUI/Running/GoldPocketTap"));
    // 1.9 s and then 2.1 s bracket the two seconds from both sides.
    h.Advance(1.9);
    EXPECT_TRUE(h.Shown("GameUI/Running/GoldPocketTap"));
    h.Advance(0.2);
    EXPECT_FALSE(h.Shown("GameUI/Running/GoldPocketTap"));
}

TEST(Hud, ATapInTheMiddleOfTheSlideInSlidesTheButtonStraightOut)
{
    MainSceneHarness h;
    Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START, 1);
    StartRun(h, false);
    StartingPointItemList& list = *h.hub()->i_objRunningUI->i_objStartingPointItemList;
    StartingPointItem* doubler = list.Buttons()[0];
    auto x = [&] { return engine::RectTransform::Of(doubler->transform())->anchoredPosition().x; };
    // The tap has to fall inside the 0.5 s slide-in; the check below confirms that the button has
    // already left its hidden position.
    h.Advance(0.3);
    ASSERT_LT(x(), list.i_fLeft_X);
    doubler->OnClick_Use();
    // From here on it only moves out: the slide-in stopped before the slide-out began.
    float last = x();
    for (int i = 0; i < 60; ++i) {
        h.Frames(1);
        // Moving out means x rising, so it may never fall between frames. Two slides running at
        // once would pull it back and forth.
        EXPECT_GE(x(), last - 1e-3f);
        last = x();
    }
    EXPECT_FLOAT_EQ(x(), list.i_fLeft_X);
}

TEST(Hud, TheStagesFinishTakesTheSlotsWithTheRunnersModes)
{
    MainSceneHarness h;
    StartRun(h);
    h.hub()->ObtainItem(kMagnet);
    h.hub()->ObtainItem(16);
    ASSERT_EQ(Items(h).Items().size(), 2u);
    // The runner's finish sequence ends its modes and has the hub clear the HUD's slots.
    h.runner()->FinishRun();
    EXPECT_TRUE(Items(h).Items().empty());
    // The list being empty is not enough: the slot object has to be hidden on screen too.
    EXPECT_FALSE(h.Shown("GameUI/Running/Items/Grid/Slot0"));
}
