/*
 * Exercises the state that belongs to a single run: a score kept in hundredths, the rising price
 * of a continue, and the way one active item switches others off. Each test builds its own
 * RunningData on top of the fresh player from the base fixture, drives it through public calls and
 * reads the result back. Block events come through a static event and land in one list on the
 * fixture, in the order they were raised. A test that studies a single change therefore empties
 * that list first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "data/run/RunningData.hpp"
#include "data/store/FreshPlayer.hpp"

using namespace zib;
using storetest::Id;
using storetest::ProgressProbe;
using I = ITEM_PREDEFINED_ID;
using S = RunningData::ItemState;

namespace {

constexpr int32_t kRide = Id(I::T_USE_RIDE);
constexpr int32_t kBooster = Id(I::II_BOOSTER);
constexpr int32_t kShoes = Id(I::II_SHOES);

class RunningDataTest : public storetest::FreshPlayer {
protected:
    RunningDataTest()
    {
        // The event is static, so the list collects the blocks of whichever RunningData raises
        // them, from before the test body starts.
        m_blockConnection = RunningData::Event_OnRunningItemBlock.Subscribe(
            [this](int32_t id, bool blocked) { blocks.emplace_back(id, blocked); });
    }
    std::vector<std::pair<int32_t, bool>> blocks;

private:
    // Declared after blocks and so destroyed before it. The subscribed lambda holds this and
    // writes to blocks, so keep the two in this order.
    Connection m_blockConnection;
};

} // namespace

TEST_F(RunningDataTest, TheScoreLawCountsInSinglePrecisionAndTruncatesEveryStep)
{
    struct Case {
        const char* what;
        int64_t base;
        bool doubleScore;
        float distance;
        int steps;
        int64_t amplified;
    };
    // Each row adds the same distance several times. One step is worth base x distance x 100, cut
    // to whole hundredths before it joins the sum: in the second row 3 x 0.004 x 100 is 1.2, so
    // ten steps add 1 each and give 10. The last base is 2^24 + 1, which a float cannot hold; it
    // becomes 16777216.
    const Case cases[] = {
        {"a step worth less than a hundredth adds nothing, however often", 1, false, 0.004f, 1000, 0},
        {"truncation on each step, not on the total (12 on the total)", 3, false, 0.004f, 10, 10},
        {"single precision: 0.29 gives 29 (28 in double)", 1, false, 0.29f, 1, 29},
        {"left to right: (3 x 0.35) x 100 gives 104 (105 the other way)", 3, false, 0.35f, 1, 104},
        {"the double-score item doubles the product", 3, true, 1.0f, 1, 600},
        {"the product turns into single precision", 16777217, false, 1.0f, 1, 1677721600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunningData run(c.base, 1.0f);
        run.SetScoreMultiplierItem(c.doubleScore);
        for (int i = 0; i < c.steps; ++i)
            run.AddScore(c.distance);
        EXPECT_EQ(run.AmplifiedScore(), c.amplified);
        // Whole points are the hundredths divided by 100 with the rest dropped, so 29 hundredths
        // read as 0 points and 104 as 1.
        EXPECT_EQ(run.Score(), c.amplified / 100);
    }

    // A broken step can never become an undefined conversion.
    RunningData broken(1, 1.0f);
    broken.AddScore(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(broken.AmplifiedScore(), 0);
    // NaN added nothing, so the sum is still 0 here; infinity is held at the top of the 64-bit
    // range.
    broken.AddScore(std::numeric_limits<float>::infinity());
    EXPECT_EQ(broken.AmplifiedScore(), std::numeric_limits<int64_t>::max());
}

TEST_F(RunningDataTest, AScoreStepReportsTheWholePointsItCrossesWhileARunIsOn)
{
    ProgressProbe probe({{USERTASK_EVENT_TYPE::OBTAIN_AT_RUNNING, Id(I::SCORE)}});
    RunningData run(1, 1.0f);
    run.AddScore(1.5f);
    EXPECT_EQ(probe[0], 0) << "no run is on: nothing is reported";

    // The 150 hundredths gathered before the start stay in the sum, so the next step counts on
    // from 150. The point that was crossed earlier is not reported late.
    UserTaskManager::Instance().OnStartRunning();
    run.AddScore(0.49f); // 150 -> 199 hundredths: no whole point
    EXPECT_EQ(probe[0], 0);
    run.AddScore(0.02f); // 199 -> 201: one
    EXPECT_EQ(probe[0], 1);
    run.AddScore(5.0f); // 201 -> 701: five
    EXPECT_EQ(probe[0], 6);
}

TEST_F(RunningDataTest, TargetAndCoinScores)
{
    MyInfo::Instance().SetMyTopScore(5);
    RunningData run(3, 1.0f);
    EXPECT_EQ(run.TargetScore(), 5) << "the stored top score until it is passed";
    run.AddScore(1.0f); // 3 points at base 3
    EXPECT_EQ(run.TargetScore(), 5);
    // Two steps of 3 points make 6, which passes the stored 5, and from then on the target follows
    // the score itself.
    run.AddScore(1.0f);
    EXPECT_EQ(run.TargetScore(), 6);

    run.AddCoin(10);
    // 10 coins at base 3. The score multiplier below does take in the item, 3 x 2 = 6, so the two
    // values must not be derived from each other.
    EXPECT_EQ(run.CoinScore(), 30);
    run.SetScoreMultiplierItem(true);
    EXPECT_EQ(run.CoinScore(), 30) << "the double-score item does not apply to coins";
    EXPECT_EQ(run.ScoreMultiplier(), 6);
}

TEST_F(RunningDataTest, EachContinueCostsMoreAndStatesChangeWithoutChecks)
{
    RunningData run(1, 1.0f);
    EXPECT_EQ(run.CurrentState(), RunningData::State::RUNNING);
    std::vector<int64_t> prices;
    for (int k = 0; k < 3; ++k) {
        // The price is read before Continue, which raises the count it depends on. With the
        // fixture's prices of 1 and 2, the counts 0, 1 and 2 give 1, 1 + 2 and 1 + 2 x 2.
        prices.push_back(run.KeyForContinue());
        run.ZibDead();
        run.Continue();
        EXPECT_EQ(run.CurrentState(), RunningData::State::RUNNING);
    }
    EXPECT_EQ(prices, (std::vector<int64_t>{1, 3, 5}));
    EXPECT_EQ(run.ContinueCount(), 3);

    // Each step starts from the state the one before it left, so the order matters: it takes in a
    // death while paused and a pause after the game was closed, and both go through.
    const std::pair<std::function<void()>, RunningData::State> steps[] = {
        {[&] { run.PauseRunning(); }, RunningData::State::PAUSE},
        {[&] { run.ZibDead(); }, RunningData::State::DEAD},
        {[&] { run.ResumeRunning(); }, RunningData::State::RUNNING},
        {[&] { run.FinishRunning(); }, RunningData::State::FiNISH_RUN},
        {[&] { run.CloseGame(); }, RunningData::State::NOT_IN_GAME},
        {[&] { run.PauseRunning(); }, RunningData::State::PAUSE},
    };
    for (const auto& [step, state] : steps) {
        step();
        EXPECT_EQ(run.CurrentState(), state);
    }
}

TEST_F(RunningDataTest, AnActiveBoosterBlocksTheRideAndTheShoesUntilItEnds)
{
    RunningData run(1, 1.0f);
    run.SetRunningItemState(kRide, S::VALID);
    run.SetRunningItemState(kShoes, S::VALID);
    EXPECT_TRUE(blocks.empty()) << "vehicle 0 has no SuperJump: the ride leaves the shoes alone";
    EXPECT_FALSE(run.GetRunningItem(kShoes)->IsBlocked());

    run.SetRunningItemState(kBooster, S::VALID);
    EXPECT_TRUE(run.GetRunningItem(kRide)->IsBlocked());
    EXPECT_TRUE(run.GetRunningItem(kShoes)->IsBlocked());
    // The order inside the list is part of the check: the shoes are reported before the ride.
    EXPECT_EQ(blocks, (std::vector<std::pair<int32_t, bool>>{{kShoes, true}, {kRide, true}}));

    blocks.clear();
    run.SetRunningItemState(Id(I::II_CATBOX), S::VALID);
    EXPECT_EQ(blocks, (std::vector<std::pair<int32_t, bool>>{{kShoes, true}, {kRide, true}}))
        << "every change of any item raises the event again, flags already right or not";

    blocks.clear();
    // Ending the booster frees both items although the ride and the shoes are still VALID, because
    // vehicle 0 gives the ride no hold on the shoes.
    run.SetRunningItemState(kBooster, S::INVALID);
    EXPECT_FALSE(run.GetRunningItem(kRide)->IsBlocked());
    EXPECT_FALSE(run.GetRunningItem(kShoes)->IsBlocked());
    EXPECT_EQ(blocks, (std::vector<std::pair<int32_t, bool>>{{kShoes, false}, {kRide, false}}));
}

TEST_F(RunningDataTest, ARideWithSuperJumpBlocksTheShoesWhileItIsValid)
{
    // Vehicle 2 is the row with SuperJump in the shared vehicle table. The player has to switch to
    // it, since vehicle 0 has no skill.
    VehicleInventory::Instance().AddVehicle(2, false, false);
    MyInfo::Instance().ChangeVehicle(2);
    RunningData run(1, 1.0f);
    run.SetRunningItemState(kShoes, S::VALID);
    run.SetRunningItemState(kRide, S::VALID);
    EXPECT_TRUE(run.GetRunningItem(kShoes)->IsBlocked());
    EXPECT_EQ(blocks.back(), std::make_pair(kShoes, true));

    run.SetRunningItemState(kRide, S::INHIBIT);
    EXPECT_FALSE(run.GetRunningItem(kShoes)->IsBlocked()) << "the cool-down releases the shoes";

    // A booster still covers the shoes when the ride ends: released, then blocked again.
    run.SetRunningItemState(kRide, S::VALID);
    run.SetRunningItemState(kBooster, S::VALID);
    blocks.clear();
    run.SetRunningItemState(kRide, S::INVALID);
    EXPECT_TRUE(run.GetRunningItem(kShoes)->IsBlocked());
    // Only the last event is compared, because the release comes first and would leave the shoes
    // usable if nothing followed it.
    EXPECT_EQ(blocks.back(), std::make_pair(kShoes, true));
}

TEST_F(RunningDataTest, ARideNeedsBothTheRideAndTheBoosterOff)
{
    // An empty optional stands for an item that was never set in this run. It counts as off, just
    // like INVALID, while INHIBIT does not, so 4 of the 16 pairs allow a ride.
    const std::optional<S> states[] = {std::nullopt, S::VALID, S::INHIBIT, S::INVALID};
    for (const std::optional<S>& ride : states)
        for (const std::optional<S>& booster : states) {
            // A new run for each pair, so that no state carries over from the pair before.
            RunningData run(1, 1.0f);
            if (ride)
                run.SetRunningItemState(kRide, *ride);
            if (booster)
                run.SetRunningItemState(kBooster, *booster);
            const bool off = (!ride || *ride == S::INVALID) && (!booster || *booster == S::INVALID);
            EXPECT_EQ(run.CanRide(), off) << "ride " << (ride ? static_cast<int>(*ride) : -1) << ", booster "
                                          << (booster ? static_cast<int>(*booster) : -1);
        }
    RunningData fresh(1, 1.0f);
    // An item that was never set reads as INVALID, yet there is no object for it: code that asks
    // for the item itself has to expect none.
    EXPECT_EQ(fresh.GetRunningItemState(Id(I::II_VACUUM_CLEANER)), S::INVALID);
    EXPECT_FALSE(fresh.GetRunningItem(Id(I::II_VACUUM_CLEANER)));
    EXPECT_EQ(fresh.RideCooltime(), 5.0f);
    fresh.UseRideCooltimeReducer();
    EXPECT_EQ(fresh.RideCooltime(), 1.5f);
}
