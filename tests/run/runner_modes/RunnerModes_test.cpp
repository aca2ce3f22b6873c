#include <gtest/gtest.h>

#include <cmath>

#include "ModesFixture.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Renderer.hpp"
#include "run/character/AnimatorProcessor.hpp"
#include "run/character/GoldPocketController.hpp"
#include "run/character/LookAtController.hpp"
#include "run/character/ZibFriendController.hpp"

using namespace modestest;

namespace {

using Flags = std::array<bool, 8>;

// Builds the full set of mode flags with only the given modes on. Comparing whole sets means a
// mode that should be off is checked as strictly as one that should be on. The mode's enum value
// is the index, so it has to stay below 8.
Flags FlagsOf(std::initializer_list<MT> on)
{
    Flags f{};
    for (MT m : on)
        f[static_cast<size_t>(m)] = true;
    return f;
}

} // namespace

// ---- precedence, suspension and giving back -------------------------------------------------------------

TEST_P(ModesFixture, TheLowestModeOnIsCurrentInTheOrderJetpackGoldClimbBoxRideShoes)
{
    const MT order[] = {MT::JETPACK, MT::GOLDPOCKET, MT::CLIMBING, MT::CAT_BOX, MT::BOARD, MT::SHOES,
                        MT::HAMSTER_ROLLING_JUMP};
    EXPECT_EQ(runner->CurrentMovingType(), MT::FOOT);
    // Set them from the weakest up: each new one outranks all before it.
    for (int i = 6; i >= 0; --i) {
        // The flags are written directly because SetMovingType would also suspend and restore
        // other modes, and only the ranking is under test here.
        runner->m_movingTypeOn[static_cast<size_t>(order[i])] = true;
        EXPECT_EQ(runner->CurrentMovingType(), order[i]);
    }
    // And off from the strongest down: the next one shows through.
    for (int i = 0; i < 7; ++i) {
        runner->m_movingTypeOn[static_cast<size_t>(order[i])] = false;
        // Switching off the jetpack (i = 0) must reveal the gold pocket. After the last entry (i =
        // 6) no mode is left and the runner is back on foot.
        EXPECT_EQ(runner->CurrentMovingType(), i < 6 ? order[i + 1] : MT::FOOT);
    }
}

// A gold pocket or a climb doesn't merely outrank shoes and ride, it switches their flags off and
// remembers them. Ending it has to restore exactly the set from before and forget the memory, or a
// later suspension could bring back a mode twice.
TEST_P(ModesFixture, SuspendedModesComeBackWhenTheSuspendingModeEnds)
{
    struct Row {
        const char* name;
        std::vector<MT> before;
        MT suspender;
        Flags during;
    };
    const Row rows[] = {
        {"shoes, gold pocket", {MT::SHOES}, MT::GOLDPOCKET, FlagsOf({MT::GOLDPOCKET})},
        {"ride, gold pocket", {MT::BOARD}, MT::GOLDPOCKET, FlagsOf({MT::GOLDPOCKET})},
        // Riding on shoes: the pocket takes both, and both come back (not only the ride).
        {"ride and shoes, gold pocket", {MT::SHOES, MT::BOARD}, MT::GOLDPOCKET, FlagsOf({MT::GOLDPOCKET})},
        {"shoes, climb", {MT::SHOES}, MT::CLIMBING, FlagsOf({MT::CLIMBING})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Rows share one runner, so each starts from a cleared set.
        runner->ResetItems();
        Flags before{};
        for (MT m : r.before) {
            runner->SetMovingType(m, true);
            before[static_cast<size_t>(m)] = true;
        }
        runner->SetMovingType(r.suspender, true);
        EXPECT_EQ(runner->m_movingTypeOn, r.during);
        runner->SetMovingType(r.suspender, false);
        EXPECT_EQ(runner->m_movingTypeOn, before);
        EXPECT_FALSE(runner->isPrevBoad);
        EXPECT_FALSE(runner->isPrevShoes);
    }
}

// The gold pocket is switched on last so that both memories are filled when the reset comes. A
// reset that cleared only the visible flags would pass the first check and still give the shoes
// back after the next climb.
TEST_P(ModesFixture, ResetItemsClearsEveryModeAndBothSuspensions)
{
    runner->SetMovingType(MT::SHOES, true);
    runner->SetMovingType(MT::BOARD, true);
    runner->SetMovingType(MT::GOLDPOCKET, true);
    ASSERT_TRUE(runner->isPrevBoad);
    ASSERT_TRUE(runner->isPrevShoes);
    runner->ResetItems();
    EXPECT_EQ(runner->m_movingTypeOn, Flags{});
    EXPECT_FALSE(runner->isPrevBoad);
    EXPECT_FALSE(runner->isPrevShoes);
    // A later climb cannot bring back shoes that were never given back.
    runner->SetMovingType(MT::CLIMBING, true);
    runner->SetMovingType(MT::CLIMBING, false);
    EXPECT_FALSE(runner->isShoesOn());
    EXPECT_TRUE(runner->attachments.empty());
    EXPECT_TRUE(runner->effects.empty());
}

// The jetpack treats the ride differently from the gold pocket: the ride's flag stays on and only
// the board object is hidden. Ending the jetpack therefore needs nothing restored except the
// board's visibility.
TEST_P(ModesFixture, TheJetpackOutranksTheRideAndTheRideComesBackShown)
{
    runner->RideBoard(true);
    EXPECT_TRUE(board->activeSelf());
    runner->SetMovingType(MT::JETPACK, true, 5.0f);
    EXPECT_EQ(runner->CurrentMovingType(), MT::JETPACK);
    EXPECT_TRUE(runner->isBoarding());
    EXPECT_FALSE(board->activeSelf());
    EXPECT_TRUE(runner->HasAttachment("JetpackForAttachment"));
    runner->OnExpireRunningItem(15); // the booster ends: 3 s of invincibility, then off
    EXPECT_TRUE(runner->isInvincible);
    EXPECT_EQ(runner->CurrentMovingType(), MT::BOARD);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_FALSE(runner->HasAttachment("JetpackForAttachment"));
}

TEST_P(ModesFixture, TheJetpackTrailStartsOnlyWhenTheJetpackStarts)
{
    runner->SetMovingType(MT::SHOES, true);
    runner->SetMovingType(MT::CAT_BOX, true);
    runner->SetMovingType(MT::JETPACK, true, 6.0f);
    // The counter tells a trail that was started from one that is merely still there, which the
    // mode flags could not show.
    EXPECT_EQ(runner->jetpackTrailsStarted, 1);
    // Other modes ending under the jetpack neither cut the trail nor start another.
    runner->OnExpireRunningItem(16);
    runner->OnExpireRunningItem(18);
    runner->SetMovingType(MT::BOARD, true);
    runner->SetMovingType(MT::BOARD, false);
    EXPECT_EQ(runner->jetpackTrailsStarted, 1);
    EXPECT_TRUE(runner->isJetpackOn());
    // A mega head start under way lengthens the trail rather than laying a second one.
    runner->OnMegaHeadStart(4.0f);
    EXPECT_EQ(runner->jetpackTrailsStarted, 1);
    // Id 8 also ends the jetpack, but unlike id 15 it leaves no invincibility behind.
    runner->OnExpireRunningItem(8);
    EXPECT_FALSE(runner->isJetpackOn());
}

// Each row pairs an item id with the mode it ends and says whether the runner is invincible
// afterwards. Of the five, ids 15 and 18 grant it.
TEST_P(ModesFixture, ItemExpiriesTurnTheirModeOff)
{
    struct Row {
        int id;
        MT mode;
        bool invincible;
    };
    for (const Row& r : {Row{6, MT::BOARD, false}, Row{8, MT::JETPACK, false}, Row{15, MT::JETPACK, true},
                         Row{16, MT::SHOES, false}, Row{18, MT::CAT_BOX, true}}) {
        SCOPED_TRACE(r.id);
        runner->ResetItems();
        // Invincibility is cleared by hand for each row. Otherwise what id 15 leaves behind could
        // still be on when id 16 is checked, where it must be off.
        runner->SetInvicible(0.0f, false, false);
        runner->SetMovingType(r.mode, true, 1.0f);
        runner->OnExpireRunningItem(r.id);
        EXPECT_FALSE(runner->IsMovingTypeOn(r.mode));
        EXPECT_EQ(runner->isInvincible, r.invincible);
    }
    // The magnet shows as an effect and not as a movement mode, so it is checked outside the
    // table.
    runner->SetMagnet(true);
    EXPECT_TRUE(runner->HasEffect("FX_Magnet"));
    runner->OnExpireRunningItem(17);
    EXPECT_FALSE(runner->HasEffect("FX_Magnet"));
}

// ---- pickups --------------------------------------------------------------------------------------------

TEST_P(ModesFixture, ACoinIsTakenWithinOnePointSixOfThePathEnd)
{
    ZibInGameItem* near = Spawn("Coin", Vector3(0.0f, 0.6f, 1.59f));
    // The far coin waits 3 units to the side during the first check, so that this check can only
    // take the near one.
    ZibInGameItem* far = Spawn("Coin", Vector3(3.0f, 0.6f, 1.6f));
    ASSERT_TRUE(near && far);
    runner->CheckItems(Vector3(0.0f, 0.6f, -1.0f), Vector3(0.0f, 0.6f, 0.0f), ZibRunnerController::sphereRadius);
    far->transform()->SetPosition(Vector3(0.0f, 0.6f, 1.6f));
    // At exactly 1.6 from the path's end the coin stays, so the limit itself is out of reach,
    // while 1.59 is within it. The near coin is still close by, and the single recorded call shows
    // that it is not paid twice.
    runner->CheckItems(Vector3(0.0f, 0.6f, -1.0f), Vector3(0.0f, 0.6f, 0.0f), ZibRunnerController::sphereRadius);
    EXPECT_TRUE(near->IsDisappearing());
    EXPECT_FALSE(far->IsDisappearing());
    EXPECT_EQ(hub->Count("ObtainCoin"), 1);
}

// The first coin sounds at pitch 1, a second one 0.1 s later jumps to 1.5, and each further quick
// one adds 0.01. The last coin here comes 0.4 s after the one before it, which is long enough to
// start over at 1.
TEST_P(ModesFixture, QuickCoinsClimbInPitchFromOnePointFive)
{
    const float expected[] = {1.0f, 1.5f, 1.51f};
    for (float e : expected) {
        runner->CoinSound();
        EXPECT_NEAR(runner->coinPitch, e, 1e-5f);
        Seconds(0.1f);
    }
    Seconds(0.3f);
    runner->CoinSound();
    EXPECT_EQ(runner->coinPitch, 1.0f);
}

TEST_P(ModesFixture, TheCoinGainGlowEndsAfterItsPulse)
{
    // One pulse of the effect's looping animation (0.6 s), measured on the effect the player sees.
    runner->CoinSound();
    ASSERT_TRUE(runner->HasEffect("FX_coin_gain"));
    Seconds(0.5f);
    EXPECT_EQ(effectPool->CountSpawned("FX_coin_gain"), 1);
    // A second coin starts a fresh pulse: the first one's end does not cut it short.
    runner->CoinSound();
    Seconds(0.3f);
    EXPECT_EQ(effectPool->CountSpawned("FX_coin_gain"), 1);
    Seconds(0.4f);
    EXPECT_FALSE(runner->HasEffect("FX_coin_gain"));
    EXPECT_EQ(effectPool->CountSpawned("FX_coin_gain"), 0);
    // Coins every frame for a while leave one glow at most, and none once they stop.
    for (int i = 0; i < 30; ++i) {
        runner->CoinSound();
        Frames(1);
    }
    EXPECT_LE(effectPool->CountSpawned("FX_coin_gain"), 1);
    Seconds(0.7f);
    EXPECT_EQ(effectPool->CountSpawned("FX_coin_gain"), 0);
}

TEST_P(ModesFixture, ShoesJumpPullsOnlyTheCoinsOfItsLaneBelowIt)
{
    runner->platformPos = Vector3(0.0f, 4.0f, 10.0f);
    runner->m_jumpType = ZibRunnerController::JUMPTYPE::SHOES;
    ZibInGameItem* same = Spawn("Coin", Vector3(0.0f, 0.6f, 20.0f), Vector3(0.0f, 0.5f, 10.5f));
    ZibInGameItem* other = Spawn("Coin", Vector3(3.3f, 0.6f, 20.0f), Vector3(1.0f, 0.5f, 10.5f));
    ASSERT_TRUE(same && other);
    runner->CheckItems(Vector3(0.0f, 4.6f, 9.8f), Vector3(0.0f, 4.6f, 10.0f), ZibRunnerController::sphereRadius);
    EXPECT_TRUE(same->m_magnetizedTarget.get() == runner->transform());
    EXPECT_EQ(other->m_magnetizedTarget.get(), nullptr);
}

TEST_P(ModesFixture, AValidMagnetPullsCoinsWithinElevenAndNothingElse)
{
    // GameDataManager is a singleton that the fixture doesn't reset, so a new game comes first and
    // the magnet item is obtained after it.
    GameDataManager::Instance().NewGame();
    GameDataManager::Instance().ObtainRunningItem(17);
    ASSERT_TRUE(manager->RunningItemValidity(17));
    const Vector3 end(0.0f, 0.6f, 0.0f);
    ZibInGameItem* inReach = Spawn("Coin", end + Vector3(0.0f, 0.0f, 10.9f));
    ZibInGameItem* beyond = Spawn("Coin", end + Vector3(0.0f, 0.0f, 11.1f));
    // The reach is a straight distance, not one along the track: 3.3 to the side and 10 ahead is
    // about 10.53, inside the limit of 11.
    ZibInGameItem* big = Spawn("BigCoin", end + Vector3(3.3f, 0.0f, 10.0f));
    // Only 5 units away, so it is its kind and not its distance that keeps the magnet pickup from
    // being pulled.
    ZibInGameItem* magnet = Spawn("Magnet", end + Vector3(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(inReach && beyond && big && magnet);
    runner->CheckItems(end - Vector3(0.0f, 0.0f, 0.2f), end, ZibRunnerController::sphereRadius);
    EXPECT_EQ(inReach->m_magnetizedTarget.get(), runner->transform());
    EXPECT_EQ(big->m_magnetizedTarget.get(), runner->transform());
    EXPECT_EQ(beyond->m_magnetizedTarget.get(), nullptr);
    EXPECT_EQ(magnet->m_magnetizedTarget.get(), nullptr);
    // Without a valid magnet item nothing is pulled, whatever the effect shows.
    GameDataManager::Instance().ExpireRunningItem(17);
    ZibInGameItem* later = Spawn("Coin", end + Vector3(0.0f, 0.0f, 5.0f));
    runner->CheckItems(end - Vector3(0.0f, 0.0f, 0.2f), end, ZibRunnerController::sphereRadius);
    EXPECT_EQ(later->m_magnetizedTarget.get(), nullptr);
}

// Each pickup lies 0.5 ahead of the path's end, well within reach, and has to switch on its own
// mode. The gold pocket has no item id, so no "ObtainItem" call is asked of it.
TEST_P(ModesFixture, PickupsSwitchTheirModes)
{
    struct Row {
        const char* name;
        MT mode;
        int itemId;
    };
    for (const Row& r : {Row{"Shoes", MT::SHOES, 16}, Row{"CatBox", MT::CAT_BOX, 18}, Row{"Item", MT::JETPACK, 15},
                         Row{"GoldPocket", MT::GOLDPOCKET, -1}}) {
        SCOPED_TRACE(r.name);
        runner->ResetItems();
        hub->Clear();
        ZibInGameItem* item = Spawn(r.name, Vector3(0.0f, 0.6f, 1.0f));
        ASSERT_NE(item, nullptr);
        runner->CheckItems(Vector3(0.0f, 0.6f, 0.0f), Vector3(0.0f, 0.6f, 0.5f), ZibRunnerController::sphereRadius);
        EXPECT_EQ(runner->CurrentMovingType(), r.mode);
        if (r.itemId > 0) {
            EXPECT_EQ(hub->Count("ObtainItem"), 1);
        }
        EXPECT_TRUE(runner->HasEffect("FX_Item_Gain"));
    }
    // This works only because the gold pocket is the last row: the loop resets before each row,
    // not after it, so the attachment is still on.
    EXPECT_TRUE(runner->HasAttachment("GoldForAttachment"));
    runner->ResetItems();
}

// ---- the gold pocket ------------------------------------------------------------------------------------

TEST_P(ModesFixture, AGoldPocketPaysItsFullTotalAndGivesTheRideBack)
{
    runner->RideBoard(true);
    ZibInGameItem* pocket = Spawn("GoldPocket", Vector3(0.0f, 0.6f, 1.0f));
    ASSERT_NE(pocket, nullptr);
    runner->CheckItems(Vector3(0.0f, 0.6f, 0.0f), Vector3(0.0f, 0.6f, 0.5f), ZibRunnerController::sphereRadius);
    ASSERT_EQ(runner->CurrentMovingType(), MT::GOLDPOCKET);
    EXPECT_EQ(hub->Count("OnStartGoldPocket"), 1);
    Seconds(1.0f);
    runner->CreateTapCoin(); // a touch: one more tap coin
    // The countdown (3 s), then the 20 end coins, their flights and the closing payment.
    Seconds(3.0f);
    EXPECT_EQ(runner->CurrentMovingType(), MT::BOARD);
    // At 4 s the countdown is over and the ride is back, yet isTouchDelay is still set. It is
    // cleared at some point in the 3 s that follow, so the return of the mode does not mark the
    // end of the sequence.
    EXPECT_TRUE(runner->isTouchDelay);
    Seconds(3.0f);
    EXPECT_FALSE(runner->isTouchDelay);
    GoldPocketController* controller = runner->m_GoldPocketController.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->m_state, GoldPocketController::State::End);
    EXPECT_EQ(controller->coinsInFlight(), 0u);
    // Every end coin paid 5 and the last payment 10: exactly the row's 110, at either frame rate.
    EXPECT_EQ(HubSum("ObtainGoldPocketCoin"), 110);
    EXPECT_EQ(hub->Count("ObtainGoldPocketCoin"), 21);
    // Tap coins: one at the start, one every 2 s of the 3 s pocket, and the touch.
    EXPECT_EQ(hub->Count("ObtainCoin"), 3);
}

TEST_P(ModesFixture, EndCoinsAreCollectedWhateverTheirPathAndFrameRate)
{
    // The controller is asked for directly, without running a pocket first, and put into its End
    // state by hand, so just the burst is tested.
    GoldPocketController* controller = runner->goldPocketController();
    // A burst point far from where the coins start: the last step of a flight overshoots the window.
    controller->m_effectParent->SetLocalPosition(Vector3(0.0f, 30.0f, 40.0f));
    // In slow motion the frame steps no longer add up to the flight's end exactly.
    engine::Time::SetTimeScale(0.7f);
    controller->SetState(GoldPocketController::State::End);
    // At a time scale of 0.7, these 5 s of frames amount to 3.5 s of game time, which still has to
    // be enough for each coin to arrive.
    Seconds(5.0f);
    // The time scale is global, so it is put back here. The checks in this test are EXPECTs, which
    // don't return early, so this line is reached.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(controller->coinsInFlight(), 0u);
    EXPECT_EQ(HubSum("ObtainGoldPocketCoin"), 110);
}

// The mode flag and the routine are started by hand, as a pickup is not needed to get the
// controller into its Tap state. The reset comes half a second in, while the 3 s countdown is
// still running.
TEST_P(ModesFixture, TheGoldPocketControllerResetsWithTheRunner)
{
    runner->SetMovingType(MT::GOLDPOCKET, true);
    runner->StartRoutine(runner->GoldPocketMode(), "GoldPocketMode");
    Seconds(0.5f);
    GoldPocketController* controller = runner->m_GoldPocketController.get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->m_state, GoldPocketController::State::Tap);
    runner->ResetItems();
    EXPECT_EQ(controller->m_state, GoldPocketController::State::None);
    EXPECT_EQ(controller->coinsInFlight(), 0u);
    // Tap coins were already recorded in the first half second, so the calls are cleared to count
    // only what happens after the reset.
    hub->Clear();
    // A new run: the old shower's wait ends in PLAYING, and nothing drops or pays.
    Seconds(5.0f);
    EXPECT_EQ(hub->Count("ObtainCoin"), 0);
    EXPECT_EQ(hub->Count("ObtainGoldPocketCoin"), 0);
    EXPECT_FALSE(runner->IsInGoldPocket());
}

// The pay per coin is a whole number, so the closing payment has to carry what doesn't divide
// evenly: 20 * 5 = 100 and 10 more make 110. Totals below the number of coins, such as 0, 1 and
// 19, must add up just the same.
TEST(GoldPocketPay, EndCoinsAndTheLastPaymentAddUpToTheTotal)
{
    for (int total : {0, 1, 19, 20, 110, 999}) {
        EXPECT_EQ(GoldPocketController::kEndCoinCount * GoldPocketController::EndCoinPay(total) +
                      GoldPocketController::FinalPay(total),
                  total);
    }
    EXPECT_EQ(GoldPocketController::EndCoinPay(110), 5);
    EXPECT_EQ(GoldPocketController::FinalPay(110), 10);
}

// ---- the animation front --------------------------------------------------------------------------------

TEST_P(ModesFixture, TheJetpackRenamesWhatIsPlayedButNotWhatIsRemembered)
{
    struct Row {
        const char* asked;
        bool jetpack;
        const char* played;
    };
    for (const Row& r : {Row{"Right_Move0", true, "Jet_Right_Move"}, Row{"Left_Move1", true, "Jet_Left_Move"},
                         Row{"run", true, "Jet_run"}, Row{"Box_Run_Left_Move", true, "Jet_Box_Run_Left_Mov"},
                         Row{"Sliding1", true, "Jet_Sliding1"}, Row{"Right_Move0", false, "Right_Move0"}}) {
        runner->m_movingTypeOn[0] = r.jetpack;
        EXPECT_EQ(runner->AnimationNameFor(r.asked), r.played);
        runner->PlayAnimation(r.asked);
        // The remembered name stays the one asked for, so code comparing curAniState need not know
        // about the jetpack's names.
        EXPECT_EQ(runner->curAniState, r.asked);
    }
}

// A mode that ends on the ground plays the remembered state again by its own name. Names too long to be held
// inline ("Box_Run_Right_Move" after a lane change in the cat box, "Jump_Right_Move0") once read freed memory
// there, so the replay runs in a child process that an address check would stop.
TEST_P(ModesFixture, ReplayingTheRememberedStateByItsOwnNameKeepsIt)
{
    EXPECT_EXIT(
        {
            for (const char* state : {"Box_Run_Right_Move", "Jump_Right_Move0", "run"})
                for (bool jetpack : {false, true}) {
                    runner->m_movingTypeOn[0] = jetpack;
                    runner->PlayAnimation(state);
                    runner->PlayAnimation(runner->curAniState);
                    if (runner->curAniState != state)
                        std::exit(1);
                }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The rows pin two marks in a loop, one above 0.19 and up to 0.2, the other above 0.7 and up to
// 0.74. Reaching a mark counts and starting on it doesn't, so 0 to 0.2 gives one step and 0.2 to
// 0.7 none. From 0.9 to 0.25 the clip has wrapped, and no step is counted even though the first
// mark was passed.
TEST(RunnerFootsteps, TwoStepsALoopAndNoneOnAWrap)
{
    struct Row {
        float prev, now;
        int steps;
    };
    for (const Row& r : {Row{0.0f, 0.2f, 1}, Row{0.19f, 0.75f, 2}, Row{0.2f, 0.7f, 0}, Row{0.9f, 0.25f, 0},
                         Row{0.25f, 0.74f, 1}}) {
        EXPECT_EQ(ZibRunnerController::FootstepsBetween(r.prev, r.now), r.steps) << r.prev << " -> " << r.now;
    }
}

TEST(RunnerClipEvents, TheRelayCallsInTurnAndLogsWhatItCannotCall)
{
    engine::Application app;
    engine::GameObject* go = engine::GameObject::Create("Model");
    AnimationEvent* relay = go->AddComponent<AnimationEvent>();
    engine::LogCapture log;
    // With an empty list the call only logs. It must not move the index on, or the first real call
    // below would miss the counter method.
    relay->CallFunction();
    EXPECT_TRUE(log.Contains("Not delegateMethod"));
    int calls = 0;
    relay->AddEventMethod([&] { ++calls; });
    // A null entry keeps its place in the list: the second call lands on index 1, logs it and
    // calls nothing.
    relay->AddEventMethod(nullptr);
    relay->CallFunction();
    relay->CallFunction();
    EXPECT_TRUE(log.Contains("Not delegateMethod Index : 1"));
    // Index 2 is one past the two entries, which has to be logged and not called.
    relay->m_iCallindex = 2;
    relay->CallFunction();
    EXPECT_TRUE(log.Contains("Method listIndex Out!"));
    EXPECT_EQ(calls, 1);
    // Switching the object off and on again rewinds the relay to its first method, so a reused
    // model starts its sequence afresh.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(relay->m_iCallindex, 0);
}

TEST(RunnerLookAt, TheInstanceReadsNoneOnceItsModelIsGone)
{
    engine::Application app;
    engine::GameObject* model = engine::GameObject::Create("Model");
    LookAtController* look = model->AddComponent<LookAtController>();
    look->Init();
    EXPECT_EQ(LookAtController::Instance(), look);
    engine::Destroy(model);
    // The destruction takes effect during this step, so the instance is read only afterwards. The
    // old pointer is not used again.
    app.Step();
    EXPECT_EQ(LookAtController::Instance(), nullptr);
    // Switching the interaction off with no instance left touches nothing.
    LookAtController::SetInteractionEnable(false);
    LookAtController::SetInteractionEnable(true);
}

// ---- sequences -----------------------------------------------------------------------------------------

TEST_P(ModesFixture, TheRunStartsRunningAfterTheStartAnimation)
{
    manager->SetState(STATE::START_INGAME);
    EXPECT_EQ(runner->m_state, ZibRunnerController::State::Lobby);
    Seconds(1.2f);
    EXPECT_FALSE(runner->running());
    Seconds(0.2f);
    EXPECT_TRUE(runner->running());
}

// Running again and being vulnerable again are separate moments: the first falls between 0.4 s and
// 0.6 s, the second later. After 3.6 s a single hand-made invincibility step is enough to end it.
TEST_P(ModesFixture, RevivalRunsAgainAfterHalfASecondAndStaysInvincible)
{
    runner->SetState(ZibRunnerController::State::Death);
    runner->Revival();
    EXPECT_TRUE(runner->isInvincible);
    EXPECT_TRUE(runner->HasEffect("angelwing"));
    Seconds(0.4f);
    EXPECT_FALSE(runner->running());
    Seconds(0.2f);
    EXPECT_TRUE(runner->running());
    EXPECT_TRUE(runner->isInvincible);
    Seconds(3.0f);
    runner->UpdateInvincibleTime(); // the runner's frame is off here: its invincibility step by hand
    EXPECT_FALSE(runner->isInvincible);
}

// Each wait in the finish sequence is made impossible to satisfy, so the sequence can move on only
// through its time limits. These add up to 3 + 40 + 2 = 45 s, and the 50 s stepped here leave some
// margin.
TEST_P(ModesFixture, AFinishWithNothingToWaitForStillReachesTheResult)
{
    // A companion that never stops, no model with "Finish_Start", and a wall touching a side probe for good.
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->AddComponent<engine::BoxCollider>();
    // The wall sits exactly on the left probe and never moves, so the wait for clear sides has to
    // run out.
    wall->transform()->SetPosition(runner->pos_left_->position());
    engine::GameObject* friendObject = engine::GameObject::Create("Friend");
    manager->m_friend = friendObject->AddComponent<ZibFriendController>();
    friendObject->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    engine::LogCapture log;
    runner->FinishRun();
    Seconds(50.0f); // past the three bounds: 3 s, 40 s and 2 s
    EXPECT_TRUE(runner->finishReachedResult);
    EXPECT_EQ(hub->Count("StartGameResult"), 1);
    // The side probes, the companion and the missing state each gave up after their bound.
    EXPECT_GE(runner->finishBoundsHit, 3);
    EXPECT_TRUE(log.Contains("side probes clear"));
    EXPECT_TRUE(log.Contains("companion stopped"));
    EXPECT_TRUE(log.Contains("\"Finish_Start\" state"));
    // And the result opens once, however long the run stays in its end state.
    Seconds(5.0f);
    EXPECT_EQ(hub->Count("StartGameResult"), 1);
}

// This covers the tests of the fixture in this source file wherever they stand, including the one
// below it, because the instances are made when the program starts and not at this line.
INSTANTIATE_TEST_SUITE_P(FrameRates, ModesFixture, ::testing::Values(60, 30), FrameRateName);

// ---- with the shipped cat model ------------------------------------------------------------------------

class ModesWithModel : public ModesFixture {
protected:
    ModesWithModel()
    {
        engine::GameObject* model = engine::ModelLibrary::Instantiate("ArtResources/Prefabs/Character/Cat_0_0");
        EXPECT_NE(model, nullptr);
        runner->InitModel(model, 0, 0, nullptr);
        // One frame passes between binding the model and the start of the test body.
        app.Step();
    }
};

// The counterpart of the finish without a model: here each wait is met by a real event, so no time
// limit may be hit.
TEST_P(ModesWithModel, TheFinishLeapsOntoTheStoppedCompanionAndOpensTheResult)
{
    ASSERT_NE(runner->animator(), nullptr);
    ASSERT_NE(runner->lookAtController.get(), nullptr);
    engine::GameObject* friendObject = engine::GameObject::Create("Friend");
    auto* companion = friendObject->AddComponent<ZibFriendController>();
    manager->m_friend = companion;
    app.Step();
    // The companion counts as stopped in this state. It is written after the companion's first
    // frame, so it replaces whatever that frame has set.
    companion->m_state = ZibRunnerController::State::Death;
    friendObject->transform()->SetPosition(runner->transform()->position() + Vector3(0.0f, 0.0f, 10.0f));
    const Vector3 from = runner->transform()->position();
    runner->FinishRun();
    // The clip (1 s) runs at the animator's speed; the leap ends at its half, the result 2.5 s after.
    Seconds(1.0f);
    EXPECT_TRUE(runner->destroying);
    // The companion stands 10 units ahead and the leap covers 9, so the runner lands one unit
    // short of it.
    EXPECT_NEAR((runner->transform()->position() - from).magnitude(), 9.0f, 0.05f);
    EXPECT_FALSE(runner->finishReachedResult);
    Seconds(2.6f);
    EXPECT_TRUE(runner->finishReachedResult);
    EXPECT_EQ(runner->finishBoundsHit, 0);
    EXPECT_EQ(hub->Count("StartGameResult"), 1);
}

TEST_P(ModesWithModel, ARevivalIsInvincibleForThreeSecondsWithoutSplashOrBlink)
{
    runner->SetState(ZibRunnerController::State::Death);
    runner->Revival();
    int framesHidden = 0;
    bool splash = false;
    for (int i = 0; i < 3 * GetParam() - 2; ++i) {
        app.Step();
        runner->UpdateInvincibleTime(); // the runner's frame is off here: its invincibility step by hand
        ASSERT_TRUE(runner->isInvincible) << "frame " << i;
        splash = splash || runner->HasEffect("SplashEffect");
        for (engine::Renderer* r : runner->m_model->GetComponentsInChildren<engine::Renderer>(true))
            if (!r->enabled()) {
                ++framesHidden;
                break;
            }
    }
    EXPECT_FALSE(splash);
    EXPECT_EQ(framesHidden, 0) << "the cat never blinks";
    Seconds(0.2f);
    runner->UpdateInvincibleTime();
    EXPECT_FALSE(runner->isInvincible);
}

TEST_P(ModesWithModel, TheStartSequencePlaysGameStartThenRuns)
{
    manager->SetState(STATE::START_INGAME);
    Seconds(0.2f);
    // At 0.2 s the animator may still be blending, in which case the clip is the next state and
    // not yet the current one. Either is accepted.
    EXPECT_TRUE(runner->IsAnimating("Game_Start") || runner->animator()->GetNextStateInfo().name == "Game_Start");
    EXPECT_FALSE(runner->running());
    // With the model the run also begins by 1.4 s, and "run" has then replaced the start clip.
    Seconds(1.2f);
    EXPECT_TRUE(runner->running());
    EXPECT_EQ(runner->curAniState, "run");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ModesWithModel, ::testing::Values(60, 30), FrameRateName);

// Destroys the runner while end coins are in flight, as a restart would. The coins belong to a
// pool that outlives the runner, so they must neither keep paying nor leave the pool unusable.
TEST_P(ModesFixture, ARestartInTheMiddleOfAGoldPocketLeavesNothingFlyingOrPaying)
{
    runner->SetMovingType(MT::GOLDPOCKET, true);
    runner->StartRoutine(runner->GoldPocketMode(), "GoldPocketMode");
    // The countdown takes 3 s, so 0.2 s of the burst has played, which is enough for coins to be
    // in flight and too little for all of them to land.
    Seconds(3.2f); // the end burst is in the air
    // A Ref reads as empty once its object is destroyed, which a raw pointer could not tell.
    engine::Ref<GoldPocketController> controller = runner->m_GoldPocketController;
    ASSERT_TRUE(controller);
    EXPECT_GT(controller->coinsInFlight(), 0u);
    engine::Destroy(runner->gameObject());
    app.Step();
    EXPECT_FALSE(controller);
    // Payments made before the destruction are legitimate, so their count is taken as the baseline
    // and must not grow over the next 3 s.
    const int paid = hub->Count("ObtainGoldPocketCoin");
    Seconds(3.0f);
    EXPECT_EQ(hub->Count("ObtainGoldPocketCoin"), paid);
    // The pool can still hand out coins afterwards.
    engine::GameObject* coin = defaultPool->Spawn("GoldPocket_Coin");
    EXPECT_NE(coin, nullptr);
}
