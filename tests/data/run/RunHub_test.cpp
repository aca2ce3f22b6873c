/*
 * Drives the run hub from the start of a run to its settlement and checks what it counts, refuses,
 * pays and reports. A new run reads its multiplier and durations from the inventory; coins, items
 * and score then pass through the hub, which updates the run's data, fires its static events and
 * informs the task router. StartRun also holds back preference writes, and FinishGame flushes them
 * and moves the run's coins into the inventory, once per run. The inventory and the event
 * subscribers outlive a run, so tests with several runs restore the inventory or compare
 * differences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/run/GameDataManager.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/store/FreshPlayer.hpp"

using namespace zib;
using storetest::Id;
using storetest::ProgressProbe;
using I = ITEM_PREDEFINED_ID;
using S = RunningData::ItemState;
using E = USERTASK_EVENT_TYPE;

namespace {

class RunHubTest : public storetest::FreshPlayer {
protected:
    static GameDataManager& Hub() { return GameDataManager::Instance(); }
    // Asks the hub on each call, so after NewGame it gives the data of the new run.
    static RunningData& Run() { return *Hub().RunningData(); }
    // A run begun as the run screens begin one.
    static void StartRun()
    {
        Hub().NewGame();
        UserTaskManager::Instance().OnStartRunning();
        // From here on changes stay in memory until the settlement, so a test must not expect
        // stored values before FinishGame. Tests that call NewGame alone run without this hold.
        PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    }
};

} // namespace

TEST_F(RunHubTest, ANewRunTakesItsMultiplierAndDurationsFromTheInventory)
{
    // The items must be in the bag before NewGame, which works out the durations from them.
    Bag().AddItem(I::S_MULTIPLY_SCORE, 2);
    Bag().AddItem(I::U_BOOSTER, 2);
    Bag().AddItem(I::U_2X_OBTAIN, 6);
    Hub().NewGame();
    EXPECT_EQ(Run().ScoreMultiplier_Base(), 3) << "the stored multiplier starts at 1";
    EXPECT_EQ(Hub().GetInstantItemDuration(Id(I::II_BOOSTER)), 12.0f);
    EXPECT_EQ(Hub().GetInstantItemDuration(Id(I::II_SHOES)), 11.0f);
    // Six upgrades give 20 seconds here; without any, the same item runs for 14, as the gauge test
    // below shows.
    EXPECT_EQ(Hub().GetInstantItemDuration(Id(I::II_2X_OBTAIN)), 20.0f);
    // A ride is not an instant item, so this lookup gives 0 and its time comes from RideTime.
    EXPECT_EQ(Hub().GetInstantItemDuration(Id(I::T_USE_RIDE)), 0.0f);
    EXPECT_EQ(Run().RideTime(), 12.0f);
    EXPECT_FALSE(Hub().NewTopScore());
}

TEST_F(RunHubTest, CoinsAreDoubledByTheDoublerAndCountedForTheMagnet)
{
    // The probe is read by position: 0 counts coins obtained, 1 those drawn in by the magnet.
    ProgressProbe probe({{E::OBTAIN_AT_RUNNING, Id(I::COIN)}, {E::OBTAIN_COIN_BY_VACCUM_CLEANER, std::nullopt}});
    int changes = 0;
    Connection c = GameDataManager::OnChangeCoin.Subscribe([&] { ++changes; });
    struct Case {
        bool special, doubler, magnet;
        int64_t coins;
    };
    // A special coin is worth 10, and the doubler acts on that worth: 10 times 2 is 20. The magnet
    // only adds a second count and leaves the amount as it is, so the last case still gives 1.
    const Case cases[] = {
        {false, false, false, 1}, {true, false, false, 10}, {false, true, false, 2},
        {true, true, true, 20},   {false, false, true, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "special " << k.special << ", doubler " << k.doubler << ", magnet " << k.magnet);
        StartRun();
        // The doubler lies in the inventory and survives StartRun, so each case adds or removes it
        // as needed. The third case adds it, the fourth finds it there and the fifth takes it out.
        if (k.doubler && Count(I::COIN_2X_OBTAIN) == 0)
            Bag().AddItem(I::COIN_2X_OBTAIN, 1);
        if (!k.doubler && Count(I::COIN_2X_OBTAIN) > 0)
            Bag().ConsumeItem(I::COIN_2X_OBTAIN, 1, false);
        // The magnet belongs to the run, so it is picked up anew after each StartRun.
        if (k.magnet)
            Hub().ObtainRunningItem(Id(I::II_VACUUM_CLEANER));
        // The probe and the event counter go on adding up over all cases, so each case measures
        // from its own starting values.
        const int64_t reported = probe[0];
        const int64_t magnet = probe[1];
        const int changesBefore = changes;
        if (k.special)
            Hub().AddSpecialCoin(1);
        else
            Hub().AddCoin(1);
        EXPECT_EQ(Run().Coin(), k.coins);
        EXPECT_EQ(probe[0] - reported, k.coins) << "the router hears the doubled count";
        EXPECT_EQ(probe[1] - magnet, k.magnet ? k.coins : 0);
        // One event for each call, even when the call adds 20 coins.
        EXPECT_EQ(changes - changesBefore, 1);
    }
}

TEST_F(RunHubTest, ARideStartsOnlyWhenItCanAndThenSpendsOneTicket)
{
    int consumed = 0;
    // Counts the tickets through the consume event, so a ride that lowers the count without
    // telling the listeners would fail.
    Connection listener = Bag().EventManager().AddListener(
        InventoryEventType::CONSUME, Id(I::T_USE_RIDE), InventoryEventManager::ListenerKey{this, nullptr},
        [&](Item&, int64_t count) { consumed += static_cast<int>(count); });
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool rides;
    };
    // The case that rides must stay last, because the checks after the loop go on with its active
    // ride. An ASSERT inside a setUp leaves only that lambda.
    const Case cases[] = {
        {"no ticket", [] { ASSERT_TRUE(Bag().ConsumeItem(I::T_USE_RIDE, 1, false)); }, false},
        {"paused", [] { Hub().PauseRunning(); }, false},
        {"dead", [] { Hub().ZibDead(); }, false},
        {"a booster on", [] { Hub().ObtainRunningItem(Id(I::II_BOOSTER)); }, false},
        {"the ride cooling down", [] { Run().SetRunningItemState(Id(I::T_USE_RIDE), S::INHIBIT); }, false},
        {"running, nothing in the way", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run clears the pause, death, booster or cooldown that the case before has left.
        StartRun();
        Bag().AddItem(I::T_USE_RIDE, 1);
        c.setUp();
        const int64_t tickets = Count(I::T_USE_RIDE);
        // Set to zero after setUp, since the case without a ticket consumes one there and would be
        // counted as a ride.
        consumed = 0;
        EXPECT_EQ(Hub().TryRide(), c.rides);
        EXPECT_EQ(Count(I::T_USE_RIDE), tickets - (c.rides ? 1 : 0));
        EXPECT_EQ(consumed, c.rides ? 1 : 0);
        if (c.rides) {
            EXPECT_EQ(Run().GetRunningItemState(Id(I::T_USE_RIDE)), S::VALID);
        }
        // A refused ride leaves its ticket in the bag. Without this clean-up the next case would
        // start with two, and a case placed before the ticketless one would spoil it.
        if (Count(I::T_USE_RIDE) > 0) {
            ASSERT_TRUE(Bag().ConsumeItem(I::T_USE_RIDE, Count(I::T_USE_RIDE), false));
        }
    }
    Hub().ExpireRunningItem(Id(I::T_USE_RIDE));
    EXPECT_EQ(Run().GetRunningItemState(Id(I::T_USE_RIDE)), S::INHIBIT) << "an expired ride cools down";
    // The ride goes from VALID through INHIBIT to INVALID, and only this call ends the cooldown.
    Hub().FinishInhibitItem(Id(I::T_USE_RIDE));
    EXPECT_EQ(Run().GetRunningItemState(Id(I::T_USE_RIDE)), S::INVALID);
}

TEST_F(RunHubTest, TimedItemsStartWithTheirGaugeAndEndOnExpiryOrCancel)
{
    std::vector<std::pair<int32_t, float>> gauges;
    std::vector<int32_t> cancelled;
    int multiplierChanges = 0;
    Connection a = GameDataManager::OnObtainRunningItem_NeedTimeoutGauge.Subscribe(
        [&](int32_t id, float seconds) { gauges.emplace_back(id, seconds); });
    Connection b = GameDataManager::OnCancelRunningItem.Subscribe([&](int32_t id) { cancelled.push_back(id); });
    Connection m = GameDataManager::OnChangeScoreMultiplier.Subscribe([&] { ++multiplierChanges; });
    StartRun();

    Hub().ObtainRunningItem(Id(I::II_2X_OBTAIN));
    // The gauge event carries the item and its full duration, here 14 seconds as no upgrade is
    // owned.
    EXPECT_EQ(gauges, (std::vector<std::pair<int32_t, float>>{{Id(I::II_2X_OBTAIN), 14.0f}}));
    EXPECT_EQ(Run().ScoreMultiplier(), 2);
    EXPECT_TRUE(Hub().RunningItemValidity(Id(I::II_2X_OBTAIN)));
    Hub().ExpireRunningItem(Id(I::II_2X_OBTAIN));
    EXPECT_EQ(Run().ScoreMultiplier(), 1);
    // One change when the multiplier goes from 1 to 2 and one when it returns.
    EXPECT_EQ(multiplierChanges, 2);

    // The state is set directly, because TryRide would need a ticket and has to come before the
    // booster.
    Run().SetRunningItemState(Id(I::T_USE_RIDE), S::VALID);
    Hub().ObtainRunningItem(Id(I::II_BOOSTER));
    EXPECT_FALSE(Hub().RunningItemValidity(Id(I::T_USE_RIDE))) << "active but blocked by the booster";
    Hub().CancelRunningItem(Id(I::T_USE_RIDE));
    // A cancelled ride cools down just as an expired one does.
    EXPECT_EQ(Run().GetRunningItemState(Id(I::T_USE_RIDE)), S::INHIBIT);
    // Only the cancelled ride is listed: the doubler that ran out earlier sent no cancel event.
    EXPECT_EQ(cancelled, (std::vector<int32_t>{Id(I::T_USE_RIDE)}));
    EXPECT_FALSE(Hub().GetRunningItemState(Id(I::II_CATBOX)));
}

TEST_F(RunHubTest, StartItemsTurnIntoRunEffectsAlsoBetweenRuns)
{
    Hub().NewGame();
    int changes = 0;
    Connection c = GameDataManager::OnChangeScoreMultiplier.Subscribe([&] { ++changes; });
    Bag().AddItem(I::T_2X_OBTAIN_START, 3);
    // Two tickets are consumed in one call, and the base goes from 1 to 2, not to 4.
    ASSERT_TRUE(Bag().ConsumeItem(I::T_2X_OBTAIN_START, 2, false));
    EXPECT_EQ(Run().ScoreMultiplier_Base(), 2) << "doubled once per consume, whatever the count";
    Bag().AddItem(I::S_MULTIPLY_SCORE, 3);
    // The bought multiplier is added to the doubled base: 1 times 2 plus 3 is 5. In the other
    // order it would be 8.
    EXPECT_EQ(Run().ScoreMultiplier_Base(), 5);
    // One change for the consumed ticket and one for the added multiplier; putting tickets into
    // the bag changes nothing.
    EXPECT_EQ(changes, 2);
    Bag().AddItem(I::T_RIDE_COOLTIME_REDUCER, 1);
    ASSERT_TRUE(Bag().ConsumeItem(I::T_RIDE_COOLTIME_REDUCER, 1, false));
    EXPECT_EQ(Run().RideCooltime(), 1.5f);

    Hub().NewGame();
    // The base is the stored 1 plus the 3 that were added. The doubling and the shorter cooldown
    // belonged to the old run only.
    EXPECT_EQ(Run().ScoreMultiplier_Base(), 4) << "the next run starts from the inventory again";
    EXPECT_EQ(Run().RideCooltime(), 5.0f);
}

TEST_F(RunHubTest, AContinueIsPaidAtTheRunsCurrentPrice)
{
    StartRun();
    Bag().AddItem(I::PEANUT, 3);
    ASSERT_TRUE(Hub().ContinueRunning());
    EXPECT_EQ(Count(I::PEANUT), 2);
    // The first continue cost 1 and raised the price to 3, which the 2 keys left cannot pay.
    EXPECT_EQ(Run().KeyForContinue(), 3);
    Hub().ZibDead();
    EXPECT_FALSE(Hub().ContinueRunning()) << "the second continue costs 3";
    EXPECT_EQ(Count(I::PEANUT), 2);
    // A refused continue changes nothing: keys, price, count and the dead state all stay.
    EXPECT_EQ(Run().KeyForContinue(), 3);
    EXPECT_EQ(Run().ContinueCount(), 1);
    EXPECT_EQ(Run().CurrentState(), RunningData::State::DEAD);

    SetContinuePrices(0, 0);
    StartRun();
    EXPECT_TRUE(Hub().ContinueRunning()) << "a free continue needs no keys";
    EXPECT_EQ(Count(I::PEANUT), 2);
}

TEST_F(RunHubTest, ASettledRunIsNotContinued)
{
    StartRun();
    Bag().AddItem(I::PEANUT, 5);
    for (int i = 0; i < 10; ++i)
        Hub().AddCoin(1);
    Hub().ZibDead();
    Hub().FinishGame();
    ASSERT_EQ(Count(I::COIN), 10);
    // The bag holds enough keys, so the refusal comes from the settlement. A continued run could
    // otherwise have its coins paid a second time.
    EXPECT_FALSE(Hub().ContinueRunning()) << "the run's coins are paid; it is over";
    EXPECT_EQ(Count(I::PEANUT), 5) << "nothing taken";
    EXPECT_EQ(Run().CurrentState(), RunningData::State::DEAD);
    EXPECT_EQ(Run().ContinueCount(), 0);

    // With the price at 0, only the finished settlement can still refuse.
    SetContinuePrices(0, 0);
    EXPECT_FALSE(Hub().ContinueRunning()) << "not even a free one";
    EXPECT_EQ(Run().CurrentState(), RunningData::State::DEAD);
}

TEST_F(RunHubTest, TheWeeklyItemIsPlacedOnlyInTheWeekTheRunBegan)
{
    StartRun();
    EXPECT_TRUE(Hub().CanGenerateWeeklyEventItem());
    // Exactly one week, so the clock lands in the next event week whatever day the run began.
    clock->AdvanceSeconds(7 * 24 * 3600.0);
    EXPECT_FALSE(Hub().CanGenerateWeeklyEventItem());
}

TEST_F(RunHubTest, TheSettlementOverEndStateAndStage)
{
    // A stage counts as cleared when the run ends alive and its stage equals the number cleared
    // before. Stage 3 with 3 cleared gives 4, while stage 1 with 3 cleared is a replay.
    struct Case {
        const char* what;
        bool dead;
        bool challenge;
        int32_t stage;
        int64_t clearedBefore;
        int64_t clearedAfter;
        int32_t starsOfStage; // best stars recorded for the stage afterwards
        std::vector<std::string> analytics;
        int64_t stageClears;
    };
    // The logged number is the new count, not the stage played: of the counts reached here, 4, 15
    // and 18 are logged and 16 is not.
    const Case cases[] = {
        {"death settles stars but never the stage", true, false, 3, 3, 3, 2, {}, 0},
        {"a stage end on the next stage clears it", false, false, 3, 3, 4, 2, {"Stage_Clear_4"}, 1},
        {"a stage replayed below the count: stars only", false, false, 1, 3, 3, 2, {}, 0},
        {"clearing stage 14 reaches milestone 15", false, false, 14, 14, 15, 2, {"Stage_Clear_15"}, 1},
        {"clearing stage 15 (count 16) is no milestone", false, false, 15, 15, 16, 2, {}, 1},
        {"clearing stage 17 logs count 18", false, false, 17, 17, 18, 2, {"Stage_Clear_18"}, 1},
        {"a challenge run records no stars for the last stage", true, true, 3, 3, 3, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new player, since cleared stages, stars and coins would carry over.
        // Managers go first, then the store and the preferences on top of it.
        ClearManagers();
        KeyValueStore::ResetMainToMemory();
        PlayerPrefsManager::DestroyInstance();
        analytics->events.clear();
        // Made after the clear and once per case, so its count starts at 0 and needs no earlier
        // value to compare with.
        ProgressProbe probe({{E::CLEAR_STAGE, std::nullopt}});
        if (c.clearedBefore > 0)
            MyInfo::Instance().SetMyTopStage(c.clearedBefore);
        track->stage = c.stage;
        track->challenge = c.challenge;

        StartRun();
        Hub().AddStar();
        Hub().AddStar();
        Hub().AddCoin(7);
        // The two ways to end a run: only FinishRunning counts as reaching the end of the stage.
        if (c.dead)
            Hub().ZibDead();
        else
            Run().FinishRunning();
        MyInfo::Instance().SetMyTopScore(1); // the run's score is a record too
        // Read after the top score is set and right before the settlement, so that only the
        // commits of FinishGame are counted.
        const int commits = KeyValueStore::Main().SaveCount();
        Hub().FinishGame();
        EXPECT_EQ(KeyValueStore::Main().SaveCount(), commits + 1) << "one commit, however much it settles";
        EXPECT_FALSE(KeyValueStore::Main().HasUnsavedChanges());

        EXPECT_EQ(MyInfo::Instance().ClearTopStage(), c.clearedAfter);
        EXPECT_EQ(StarInventory::Instance().GetStarCount(c.stage), c.starsOfStage);
        EXPECT_EQ(analytics->events, c.analytics);
        // The router hears of a clear also when no milestone is logged, as for count 16.
        EXPECT_EQ(probe[0], c.stageClears);
        EXPECT_EQ(Count(I::COIN), 7) << "the run's coins go into the inventory whatever the end";
    }
}

TEST_F(RunHubTest, TheSettlementFlushesPaysAndReportsOnce)
{
    // A best far above both runs, so neither can set a record and the report must come from the
    // stored value.
    MyInfo::Instance().SetMyTopScore(5000);
    StartRun();
    Bag().AddItem(I::S_MULTIPLY_SCORE, 1); // base 2 from here on
    Hub().AddRunningScore(10.0f);          // 20 points at base 2
    for (int i = 0; i < 50; ++i)
        Hub().AddCoin(1);
    // The base applies to both parts: 10 times 2 is 20, and 50 coins at 2 points each add 100,
    // which makes 120.
    EXPECT_EQ(Hub().ResultScore(), 20 + 50 * 2);
    EXPECT_NE(KeyValueStore::Main().GetString(PlayerPrefsKey::SCORE_MULTIPLIER), "2") << "held back during the run";

    Hub().ZibDead();
    Hub().FinishGame();
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::SCORE_MULTIPLIER), "2") << "flushed first";
    EXPECT_EQ(KeyValueStore::Main().GetString(PlayerPrefsKey::COIN), "50") << "then written through";
    EXPECT_FALSE(Hub().NewTopScore());
    EXPECT_EQ(leaderboard->reports, (std::vector<int64_t>{5000})) << "the stored best, not the run's score";

    // The continue offer can end the run twice over; the second settlement does nothing.
    Hub().FinishGame();
    // A second payment would show as 100 coins here.
    EXPECT_EQ(Count(I::COIN), 50);
    EXPECT_EQ(leaderboard->reports.size(), 1u);

    // 1,000 points and 50 coins at base 2 give 1,100, still below the best.
    StartRun();
    Hub().AddRunningScore(500.0f);
    for (int i = 0; i < 50; ++i)
        Hub().AddCoin(1);
    Hub().ZibDead();
    Hub().FinishGame();
    EXPECT_EQ(Hub().ResultScore(), 1100);
    EXPECT_FALSE(Hub().NewTopScore());
}

TEST_F(RunHubTest, BreakingTheTopScoreIsReportedOncePerRun)
{
    // The best is put so low that the second point already beats it.
    MyInfo::Instance().SetMyTopScore(1);
    ProgressProbe probe({{E::BREAK_MY_TOP_SCORE, std::nullopt}});
    StartRun();
    Hub().AddRunningScore(1.0f); // 1 point: not above
    EXPECT_EQ(probe[0], 0);
    // This brings the score to 2 and breaks the best of 1. The next call raises it to 3, which
    // must not be reported again.
    Hub().AddRunningScore(1.0f);
    Hub().AddRunningScore(1.0f);
    EXPECT_EQ(probe[0], 1);
    Hub().ZibDead();
    Hub().FinishGame();
    EXPECT_TRUE(Hub().NewTopScore());
    // Three calls of 1 point at base 1, with no coins to add.
    EXPECT_EQ(MyInfo::Instance().MyTopScore(), 3);
    EXPECT_EQ(probe[0], 1) << "the settlement's new best is the same break";
}

TEST_F(RunHubTest, ClearingTheHubDropsItsSubscribers)
{
    int changes = 0;
    // The event is static, so it can be subscribed to before a run exists and normally stays
    // through new runs.
    Connection c = GameDataManager::OnChangeScore.Subscribe([&] { ++changes; });
    StartRun();
    Hub().AddRunningScore(1.0f);
    GameDataManager::DataClear();
    EXPECT_FALSE(GameDataManager::HasInstance());
    // Asking for the hub again creates a new one after the clear.
    StartRun();
    Hub().AddRunningScore(1.0f);
    // Only the first run was heard. The connection is still in scope, so it was DataClear that
    // removed the subscriber.
    EXPECT_EQ(changes, 1);
}
