/*
 * Drives the mission sets end to end: CSV text goes into the table loaders, player events go in
 * through the router, and results are read back from the current set, the inventory and the stored
 * MissionProgress text. The fixture loads ten generated sets before each test, so many expected
 * numbers follow from the formulas in Sets and Missions. Several tests reset the shared state and
 * load rows of their own. Ad skips take two steps, the request and then an outcome fed to the fake
 * ad front.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProgressFixture.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "engine/core/Log.hpp"

using namespace zib;
using namespace zib::test;

namespace {

using Id = ITEM_PREDEFINED_ID;
using R = BUY_RESULT_TYPE;
using S = UserTask::STATE_TYPE;

constexpr std::string_view kSetHeader = "SetIndex,RewardItemID,RewardItemCount,RewardKeyCount,RoundBase\n";
constexpr std::string_view kMissionHeader =
    "SetIndex,Index,EventType,TargetItemIDList,ResetEventType,CompleteCount,SkipPrice,SkipType\n";

// Sets 0..9, repeating from set 6. Every set: jumps (skip for 3 keys),
// rolls (skip for 100 coins), an ad skip for finished runs; set s's goals
// are 10 + s jumps, 20 + s rolls and 1 + s runs.
std::string Sets(int count, int roundBase)
{
    std::string text(kSetHeader);
    // Row 6 of Sets(10, 6) reads "6,S_MULTIPLY_SCORE,1,8,1": one multiplier, 2 + 6 = 8 keys, and
    // the mark where repeating begins. A roundBase that matches no row, such as -1, marks none.
    for (int s = 0; s < count; ++s)
        text += StrCat(s, ",S_MULTIPLY_SCORE,1,", 2 + s, ',', s == roundBase ? 1 : 0, '\n');
    return text;
}
std::string Missions(int count)
{
    std::string text(kMissionHeader);
    // Set 4 gets goals of 14 jumps, 24 rolls and 5 runs, numbers that several tests below rely on.
    // ROLL names OBTAIN_COIN as its reset event, so a coin clears the rolls.
    for (int s = 0; s < count; ++s) {
        text += StrCat(s, ",0,JUMP,,,", 10 + s, ",3,DIA\n");
        text += StrCat(s, ",1,ROLL,,OBTAIN_COIN,", 20 + s, ",100,COIN\n");
        text += StrCat(s, ",2,COMPLETE_RUN,,,", 1 + s, ",0,ADS\n");
    }
    return text;
}

class MissionsTest : public ProgressTest {
protected:
    void SetUp() override
    {
        std::string phrases(kPhraseHeader);
        // The keys join set index and mission index with an underscore, and the first test expects
        // the third column as display text. 9_9 matches no generated mission, since their indexes
        // stop at 2, and the load has to tolerate it.
        phrases += "0_0,점프,Jump 10 times,,,,,,,,,,,,,,\n4_2,달리기,Finish 5 runs,,,,,,,,,,,,,,\n9_9,x,x,,,,,,,,,,,,,,\n";
        LoadMissions(Sets(10, 6), Missions(10), phrases);
    }
    static MissionManager& Manager() { return MissionManager::Instance(); }
    static std::shared_ptr<MissionSet> Current() { return Manager().CurrentMissionSet(); }
    // Goes through the current set on each call, so once a set is finished the same position gives
    // a mission of the next one. It needs a current set and a position from 0 to 2. Hold on to the
    // returned pointer when a test must follow one mission.
    static std::shared_ptr<Mission> M(int position) { return Current()->MissionList()[static_cast<size_t>(position)]; }
    static void Jumps(int n)
    {
        for (int i = 0; i < n; ++i)
            Router().OnJump(1);
    }
    // Reloads the tables over a stored text, as a start-up would.
    void Reload(std::string_view stored, int count = 10, int roundBase = 6)
    {
        // Stored before the load, since the manager takes up the progress while the tables are
        // being built.
        Store().SetString("MissionProgress", stored);
        LoadMissions(Sets(count, roundBase), Missions(count));
    }
};

} // namespace

TEST_F(MissionsTest, AFirstStartActivatesSetZero)
{
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->Index(), 0);
    // Index counts from 0, while this number is one higher.
    EXPECT_EQ(Manager().CurrentMissionSetNumber(), 1);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(M(p)->State(), S::ACTIVE);
    EXPECT_EQ(M(0)->DisplayString(), "Jump 10 times");
    EXPECT_EQ(Stored("MissionProgress"), "") << "nothing to save before the first change";
    Jumps(2);
    // After a leading 1 and the set number come the counts of missions 0 to 2, here two jumps. A
    // completed mission is written as -1 instead of its count.
    EXPECT_EQ(Stored("MissionProgress"), "1,0,2,0,0");
    EXPECT_EQ(Current()->RewardResultCount(), 2) << "the score multiplier starts at 1";
}

TEST_F(MissionsTest, PastTheTableTheSetsRepeatFromTheMarkedRow)
{
    struct Case {
        int32_t number;
        int32_t tableSet;
    };
    // With ten rows and the mark on 6, a number n of 10 or more uses row 6 + (n - 10) % 4. So 13
    // gives 6 + 3 = 9, 14 wraps to 6, and 1000 gives 6 + 990 % 4 = 8.
    const Case cases[] = {{5, 5}, {9, 9}, {10, 6}, {11, 7}, {13, 9}, {14, 6}, {1000, 6 + (1000 - 10) % 4}};
    for (const Case& c : cases) {
        std::shared_ptr<MissionSet> set = Manager().GetMissionSet(c.number);
        ASSERT_TRUE(set) << c.number;
        EXPECT_EQ(set->Index(), c.number);
        // Comparing pointers shows that a repeated set shares its missions with the table row.
        // Progress lives in those shared objects, so they have to start afresh when the row comes
        // round again.
        EXPECT_EQ(set->MissionList()[0], Manager().MissionSetList()[static_cast<size_t>(c.tableSet)]->MissionList()[0])
            << c.number << ": the very mission objects of table set " << c.tableSet;
        EXPECT_EQ(set->RewardKeyCount(), 2 + c.tableSet);
    }
    EXPECT_FALSE(Manager().GetMissionSet(-1));

    // Set 13 runs on row 9, with goals of 19 jumps, 29 rolls and 10 runs. The 4 stored jumps plus
    // 15 more make 19, so the first count turns into -1 while the set number stays 13.
    Reload("1,13,4,0,0");
    EXPECT_EQ(Current()->Index(), 13);
    EXPECT_EQ(M(0)->CompleteCount(), 19) << "set 9's goal";
    EXPECT_EQ(M(0)->ProgressCount(), 4);
    EXPECT_EQ(Manager().CurrentMissionSetNumber(), 14);
    Jumps(15);
    EXPECT_EQ(Stored("MissionProgress"), "1,13,-1,0,0") << "stored under its own number";

    // Without a marked row the whole table repeats.
    EXPECT_EQ(Manager().RoundBaseIndex(), 6);
    // With three rows and no mark, number 4 uses row (4 - 3) % 3 = 1.
    Reload("1,3,0,0,0", 3, -1);
    EXPECT_EQ(Manager().RoundBaseIndex(), -1);
    EXPECT_EQ(Manager().GetMissionSet(4)->MissionList()[0], Manager().MissionSetList()[1]->MissionList()[0]);
}

// Key and coin skips settle at once and return their result. An ad skip returns
// FAIL_INVALID_ARGUMENT straight away even when the ad is on its way, and its real outcome arrives
// later through the ad front. In these cases the callback runs for a watched ad and for nothing
// else.
TEST_F(MissionsTest, SkippingAMission)
{
    struct Case {
        const char* what;
        int position;
        int64_t keys, coins;
        eRewardAdResult ad; // NONE: no ad involved
        R result;
        int64_t keysAfter, coinsAfter;
        S stateAfter;
        bool callback;
    };
    const Case cases[] = {
        {"keys short", 0, 2, 0, eRewardAdResult::NONE, R::FAIL_NOT_ENOUGH_KEY, 2, 0, S::ACTIVE, false},
        {"keys enough", 0, 3, 0, eRewardAdResult::NONE, R::SUCCESS, 0, 0, S::COMPLETE, false},
        {"coins short", 1, 0, 99, eRewardAdResult::NONE, R::FAIL_NOT_ENOUGH_COIN, 0, 99, S::ACTIVE, false},
        {"coins enough", 1, 5, 150, eRewardAdResult::NONE, R::SUCCESS, 5, 50, S::COMPLETE, false},
        {"ad watched", 2, 0, 0, eRewardAdResult::SUCCESS, R::FAIL_INVALID_ARGUMENT, 0, 0, S::COMPLETE, true},
        {"ad failed", 2, 0, 0, eRewardAdResult::FAIL, R::FAIL_INVALID_ARGUMENT, 0, 0, S::ACTIVE, false},
        {"no ad to show", 2, 0, 0, eRewardAdResult::NOFILL, R::FAIL_INVALID_ARGUMENT, 0, 0, S::ACTIVE, false},
    };
    for (const Case& c : cases) {
        Reload("1,0,0,0,0");
        adFront->pending.clear();
        // Reload does not touch the inventory, so what the previous case left is spent first;
        // otherwise the balances after the skip would not match the table.
        if (int64_t have = Inv().GetItemCount(Id::PEANUT))
            Inv().ConsumeItem(Id::PEANUT, have, false);
        if (int64_t have = Inv().GetItemCount(Id::COIN))
            Inv().ConsumeItem(Id::COIN, have, false);
        if (c.keys)
            Inv().AddItem(Id::PEANUT, c.keys);
        if (c.coins)
            Inv().AddItem(Id::COIN, c.coins);
        bool called = false;
        std::shared_ptr<Mission> mission = M(c.position);
        EXPECT_EQ(Manager().SkipMission(mission, [&] { called = true; }), c.result) << c.what;
        // SkipMission leaves one ad pending, and Finish hands over the outcome that completes the
        // mission or leaves it active.
        if (c.ad != eRewardAdResult::NONE) {
            EXPECT_EQ(mission->State(), S::ACTIVE) << c.what << ": nothing before the ad ends";
            ASSERT_EQ(adFront->pending.size(), 1u) << c.what;
            EXPECT_TRUE(adFront->stopMusic.back()) << c.what << ": the music stops for the ad";
            adFront->Finish(c.ad);
        }
        EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), c.keysAfter) << c.what;
        EXPECT_EQ(Inv().GetItemCount(Id::COIN), c.coinsAfter) << c.what;
        EXPECT_EQ(mission->State(), c.stateAfter) << c.what;
        EXPECT_EQ(called, c.callback) << c.what;
        // A skip fills the progress up to the goal, so a completed mission shows a full count here
        // as well.
        if (c.stateAfter == S::COMPLETE) {
            EXPECT_EQ(mission->ProgressCount(), mission->CompleteCount()) << c.what;
        }
    }
}

TEST_F(MissionsTest, SkipsThatAreRefused)
{
    // 50 keys are far more than one skip costs, so a refusal below cannot come from the price. The
    // single success leaves 50 - 3 = 47.
    Inv().AddItem(Id::PEANUT, 50);
    std::shared_ptr<Mission> first = M(0);
    EXPECT_EQ(Manager().SkipMission(nullptr, nullptr), R::FAIL_INVALID_ARGUMENT);
    EXPECT_EQ(Manager().SkipMission(first, nullptr), R::SUCCESS);
    EXPECT_EQ(Manager().SkipMission(first, nullptr), R::FAIL_INVALID_ARGUMENT) << "no longer active";
    std::shared_ptr<Mission> stale = Manager().MissionSetList()[5]->MissionList()[0];
    EXPECT_EQ(Manager().SkipMission(stale, nullptr), R::FAIL_INVALID_ARGUMENT) << "not the current set's mission";
    EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 47) << "only the one skip was paid";

    // A free skip stays free; a negative price would pay the player.
    ResetProgressState();
    ASSERT_TRUE(ItemDataManager::Instance().SetData(kItemTable));
    // Three jump missions priced 0 keys, -4 coins and 1 coin. The second is refused, and the coin
    // count stays 0 instead of rising to 4.
    LoadMissions(StrCat(kSetHeader, "0,PEANUT,1,0,1\n"),
                 StrCat(kMissionHeader, "0,0,JUMP,,,5,0,DIA\n0,1,JUMP,,,5,-4,COIN\n0,2,JUMP,,,5,1,COIN\n"));
    EXPECT_EQ(Manager().SkipMission(M(0), nullptr), R::SUCCESS);
    EXPECT_EQ(Manager().SkipMission(M(1), nullptr), R::FAIL_INVALID_ARGUMENT);
    EXPECT_EQ(Inv().GetItemCount(Id::COIN), 0);
    EXPECT_EQ(M(1)->State(), S::ACTIVE);

    // No ad front installed: the ad skip does nothing.
    ScopedHook<IRewardAdFront> noAds(nullptr);
    // Back to the generated rows, where mission 2 is the one skipped by an ad.
    Reload("1,0,0,0,0");
    EXPECT_EQ(Manager().SkipMission(M(2), nullptr), R::FAIL_INVALID_ARGUMENT);
    EXPECT_EQ(M(2)->State(), S::ACTIVE);
}

TEST_F(MissionsTest, TheLastMissionCompletesThePaysAndMovesOn)
{
    // Two missions are stored as complete, so set 4 hangs on its 1 + 4 = 5 runs. Finishing it pays
    // 2 + 4 = 6 keys.
    Reload("1,4,-1,-1,0");
    Inv().AddItem(Id::COIN, 1000);
    std::vector<std::string> events;
    Connection a = Manager().OnMissionComplete.Subscribe(
        [&](MissionSet& s, Mission& m) { events.push_back(StrCat("mission ", s.Index(), '_', m.Index())); });
    // The handlers read the key count at the moment they are called, which turns the order of
    // announcing and paying into text that can be compared. Code that listens to
    // OnMissionSetComplete therefore still sees the old balance.
    Connection b = Manager().OnMissionSetComplete.Subscribe([&](MissionSet& s) {
        events.push_back(StrCat("set ", s.Index(), " keys ", Inv().GetItemCount(Id::PEANUT)));
    });
    Connection c = Manager().OnNewMissionSet.Subscribe(
        [&](MissionSet& s) { events.push_back(StrCat("new ", s.Index(), " keys ", Inv().GetItemCount(Id::PEANUT))); });
    Router().OnStartRunning();
    // Raises the best score flag so that the end of the set has something to clear.
    Router().OnBreakMyTopScore();
    ASSERT_TRUE(Router().IsBreakMyTopScore());

    Router().OnEndRunning(0);
    Router().OnEndRunning(0);
    EXPECT_EQ(Current()->Index(), 4) << "four of five runs";
    Router().OnEndRunning(0);
    Router().OnEndRunning(0);
    Router().OnEndRunning(0);
    EXPECT_EQ(events, (std::vector<std::string>{"mission 4_2", "set 4 keys 0", "new 5 keys 6"}))
        << "the set is announced before it pays, the new one after";
    EXPECT_EQ(Inv().GetItemCount(Id::S_MULTIPLY_SCORE), 2);
    EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 6);
    EXPECT_EQ(Current()->Index(), 5);
    EXPECT_EQ(Stored("MissionProgress"), "1,5,0,0,0");
    EXPECT_FALSE(Router().IsBreakMyTopScore()) << "a finished set lets a new best count again";
}

// Completing a mission raises an event that COMPLETE_SUB_MISSION goals count, so the last mission
// can finish while an earlier one is still being handled. The set must still pay once: 10 peanuts
// as the item plus 1 key make 11, where a second payment would give 22.
TEST_F(MissionsTest, ASetCompletedInsideANestedEventPaysOnce)
{
    struct Case {
        const char* what;
        std::string missions;
        int rounds; // sets in the table, so that 1 repeats set 0 on the same mission objects
    };
    // In the first case the roll brings mission 2 to 1 of 2, then the jump completes mission 0
    // and, nested inside it, mission 2. In the cascades the roll matches nothing and the single
    // jump sets off all three.
    const Case cases[] = {
        {"the third counts the other two",
         StrCat(kMissionHeader, "0,0,JUMP,,,1,1,DIA\n0,1,ROLL,,,1,1,DIA\n0,2,COMPLETE_SUB_MISSION,,,2,1,DIA\n"), 2},
        {"a cascade from the first",
         StrCat(kMissionHeader,
                "0,0,JUMP,,,1,1,DIA\n0,1,COMPLETE_SUB_MISSION,,,1,1,DIA\n0,2,COMPLETE_SUB_MISSION,,,1,1,DIA\n"),
         2},
        {"a cascade on a repeating set",
         StrCat(kMissionHeader,
                "0,0,JUMP,,,1,1,DIA\n0,1,COMPLETE_SUB_MISSION,,,1,1,DIA\n0,2,COMPLETE_SUB_MISSION,,,1,1,DIA\n"),
         1},
    };
    for (const Case& c : cases) {
        ResetProgressState();
        ASSERT_TRUE(ItemDataManager::Instance().SetData(kItemTable));
        std::string sets(kSetHeader);
        for (int s = 0; s < c.rounds; ++s) {
            sets += StrCat(s, ",PEANUT,10,1,", s == 0 ? 1 : 0, '\n');
        }
        std::string missions = c.missions;
        // Set 1 gets jump goals of 9, so a jump leaking over from the finished set would show up
        // as progress.
        if (c.rounds == 2)
            missions += "1,0,JUMP,,,9,1,DIA\n1,1,JUMP,,,9,1,DIA\n1,2,JUMP,,,9,1,DIA\n";
        LoadMissions(sets, missions);
        int paid = 0;
        Connection counting = Manager().OnMissionSetComplete.Subscribe([&](MissionSet&) { ++paid; });
        // The roll goes first, so that the jump is the event that finishes the set in all three
        // cases.
        Router().OnRoll(0);
        Router().OnJump(0);
        EXPECT_EQ(paid, 1) << c.what;
        EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 11) << c.what;
        EXPECT_EQ(Current()->Index(), 1) << c.what;
        // The zeros show that neither the jump nor the nested completions were counted again in
        // the new set. With one table row that is hardest to keep, as set 1 reuses the objects
        // that were just completed.
        EXPECT_EQ(Stored("MissionProgress"), "1,1,0,0,0") << c.what;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(M(p)->State(), S::ACTIVE) << c.what;
    }
}

TEST_F(MissionsTest, AResetFlagClearsTheGoalsThatNameIt)
{
    Router().OnStartRunning();
    for (int i = 0; i < 5; ++i)
        Router().OnRoll(0);
    Jumps(3);
    EXPECT_EQ(M(1)->ProgressCount(), 5);
    // Subscribed after the rolls and jumps, so the list holds the reset alone. The last argument
    // is a signed change: clearing 5 rolls reports -5.
    std::vector<int64_t> changes;
    Connection c = Manager().OnMissionProgress.Subscribe([&](MissionSet&, Mission&, int64_t d) { changes.push_back(d); });
    Router().OnObtainItem(static_cast<int32_t>(Id::COIN), 1);
    EXPECT_EQ(M(1)->ProgressCount(), 0) << "the roll mission's mask has OBTAIN_COIN";
    EXPECT_EQ(M(0)->ProgressCount(), 3);
    EXPECT_EQ(changes, (std::vector<int64_t>{-5}));
    EXPECT_EQ(Stored("MissionProgress"), "1,0,3,0,0");

    // The mission that matches the event counts it, its own reset flag aside.
    ResetProgressState();
    ASSERT_TRUE(ItemDataManager::Instance().SetData(kItemTable));
    // One coin acts on the three missions differently: mission 0 matches it and goes to 1, mission
    // 1 loses its 2 jumps, and mission 2, without a reset flag, keeps them.
    LoadMissions(StrCat(kSetHeader, "0,PEANUT,1,0,1\n"),
                 StrCat(kMissionHeader, "0,0,OBTAIN_AT_RUNNING,COIN,OBTAIN_COIN,5,1,DIA\n0,1,JUMP,,OBTAIN_COIN,5,1,DIA\n"
                                        "0,2,JUMP,,,5,1,DIA\n"));
    Router().OnStartRunning();
    Jumps(2);
    Router().OnObtainItem(static_cast<int32_t>(Id::COIN), 1);
    EXPECT_EQ(M(0)->ProgressCount(), 1);
    EXPECT_EQ(M(1)->ProgressCount(), 0);
    EXPECT_EQ(M(2)->ProgressCount(), 2);
}

TEST_F(MissionsTest, TheStoredProgressIsReadAtEveryTableLoad)
{
    // A stored -1 comes back as a full count, 14 of 14. CompleteCount is the goal when asked of a
    // mission but the number of completed missions when asked of a set, here 2.
    Reload("1,4,-1,120,0");
    EXPECT_EQ(Current()->Index(), 4);
    EXPECT_EQ(M(0)->State(), S::COMPLETE);
    EXPECT_EQ(M(0)->ProgressCount(), 14);
    EXPECT_EQ(M(1)->State(), S::COMPLETE) << "120 is past the goal of 24";
    EXPECT_EQ(M(2)->ProgressCount(), 0);
    EXPECT_EQ(Current()->CompleteCount(), 2);

    // The stored counts win over the state in memory, so missions 0 and 1 are incomplete again.
    Reload("1,4,3,7,1");
    EXPECT_EQ(M(0)->ProgressCount(), 3);
    EXPECT_EQ(M(1)->ProgressCount(), 7);
    EXPECT_EQ(Current()->CompleteCount(), 0);
}

TEST_F(MissionsTest, AnUnreadableStoredTextStartsSetZeroAndSaves)
{
    // In order: a leading field other than 1, text that is no number, a negative set number, one
    // count too few, a count that is no number, a negative count other than -1, and the leading
    // field alone.
    const char* texts[] = {"2,4,0,0,0", "garbage", "1,-3,0,0,0", "1,4,0,0", "1,4,x,0,0", "1,4,-5,0,0", "1"};
    for (const char* text : texts) {
        // Wipes the backup left by the previous text, so the one checked below belongs to this
        // case. The log capture must be open before Reload, because the report comes during the
        // load.
        Store().DeleteAll();
        LogCapture log;
        Reload(text);
        ASSERT_TRUE(Current()) << text;
        EXPECT_EQ(Current()->Index(), 0) << text;
        EXPECT_EQ(M(0)->State(), S::ACTIVE) << text;
        EXPECT_EQ(Stored("MissionProgress"), "1,0,0,0,0") << text << ": saved, so the next start reads it";
        EXPECT_EQ(Stored(StoredTextBackup::BackupKey("MissionProgress")), text);
        EXPECT_TRUE(log.Contains("MissionProgress")) << text;
        // Refused for want of 3 keys and not as an invalid argument, which means mission 0 is
        // active and belongs to the current set.
        EXPECT_EQ(Manager().SkipMission(M(0), nullptr), R::FAIL_NOT_ENOUGH_KEY) << text << ": missions work";
    }
}

TEST_F(MissionsTest, SetNumbersStayInRange)
{
    const int32_t top = std::numeric_limits<int32_t>::max();
    // 2147483647 is the highest set number, and it maps to row 6 + 2147483637 % 4 = 7. One more
    // would overflow, so completing this set starts the same number again with fresh missions.
    Reload(StrCat("1,", top, ",0,0,0"));
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->Index(), top);
    EXPECT_EQ(Manager().CurrentMissionSetNumber(), 1) << "no overflow past the last number";
    Inv().AddItem(Id::PEANUT, 100);
    Inv().AddItem(Id::COIN, 1000);
    EXPECT_EQ(Manager().SkipMission(M(0), nullptr), R::SUCCESS);
    EXPECT_EQ(Manager().SkipMission(M(1), nullptr), R::SUCCESS);
    // The result is ignored, because an ad skip returns FAIL_INVALID_ARGUMENT even when the ad
    // starts; Finish brings the completion.
    Manager().SkipMission(M(2), nullptr);
    adFront->Finish(eRewardAdResult::SUCCESS);
    EXPECT_EQ(Current()->Index(), top);
    EXPECT_EQ(M(0)->State(), S::ACTIVE);
}

TEST_F(MissionsTest, ARestartedRouterIsTheOnlyOneThatHearsSets)
{
    // Creating the router subscribes it to the set event, and DataClear has to undo that.
    // Otherwise its replacement would listen beside one that is gone.
    UserTaskManager::Instance();
    EXPECT_EQ(Manager().OnMissionSetComplete.SubscriberCount(), 1u);
    UserTaskManager::DataClear();
    EXPECT_EQ(Manager().OnMissionSetComplete.SubscriberCount(), 0u) << "the cleared router let go";
    Router().OnStartRunning();
    Router().OnBreakMyTopScore();
    EXPECT_EQ(Manager().OnMissionSetComplete.SubscriberCount(), 1u);

    Inv().AddItem(Id::PEANUT, 10);
    Inv().AddItem(Id::COIN, 1000);
    // Two paid skips and one ad finish set 0. The flag cleared at the end shows that the event
    // reached the new router.
    Manager().SkipMission(M(0), nullptr);
    Manager().SkipMission(M(1), nullptr);
    Manager().SkipMission(M(2), nullptr);
    adFront->Finish(eRewardAdResult::SUCCESS);
    EXPECT_EQ(Current()->Index(), 1);
    EXPECT_FALSE(Router().IsBreakMyTopScore());
}

TEST_F(MissionsTest, TheTablesAreCheckedAndBuiltWhenAllThreeHaveArrived)
{
    struct Bad {
        bool sets;
        std::string text;
        int line, column;
    };
    const Bad bad[] = {
        {true, StrCat(kSetHeader, "0,PEANUT,1,1,0\n2,PEANUT,1,1,0\n"), 3, 1},
        {false, StrCat(kMissionHeader, "0,3,JUMP,,,5,1,DIA\n"), 2, 2},
        {false, StrCat(kMissionHeader, "-1,0,JUMP,,,5,1,DIA\n"), 2, 1},
        {false, StrCat(kMissionHeader, "0,0,HOP,,,5,1,DIA\n"), 2, 3},
        {false, StrCat(kMissionHeader, "0,0,JUMP,,,5,1,GEMS\n"), 2, 8},
    };
    for (const Bad& b : bad) {
        TableResult r = b.sets ? MissionSetDataLoader().SetData(b.text) : MissionDataLoader().SetData(b.text);
        ASSERT_FALSE(r) << b.text;
        EXPECT_EQ(r.error().line, b.line) << b.text;
        EXPECT_EQ(r.error().column, b.column) << b.text;
    }

    // Nothing is built while a table is missing; a set that lacks a mission ends the sets.
    ResetProgressState();
    ASSERT_TRUE(MissionSetDataLoader().SetData(Sets(3, 0)));
    // Set 0 is whole, set 1 has no mission 1, and set 5 lies beyond the three set rows. The sets
    // end at the first incomplete one, so set 2 is not built either.
    ASSERT_TRUE(MissionDataLoader().SetData(
        StrCat(Missions(1), "1,0,JUMP,,,5,1,DIA\n1,2,JUMP,,,5,1,DIA\n5,0,JUMP,,,5,1,DIA\n")));
    EXPECT_FALSE(Current());
    EXPECT_EQ(Manager().CurrentMissionSetNumber(), 1);
    LogCapture log;
    // The phrase table arrives last, so this call does the building and the log capture must stand
    // before it. A header without phrases is enough.
    ASSERT_TRUE(MissionStringLoader().SetData(kPhraseHeader));
    EXPECT_EQ(Manager().MissionSetList().size(), 1u);
    EXPECT_TRUE(log.Contains("mission set 1 lacks a mission"));
    EXPECT_TRUE(log.Contains("set 5 has no row"));
    ASSERT_TRUE(Current());
    // One built set repeats for later numbers: 0 + (3 - 1) % 1 = 0.
    EXPECT_EQ(Manager().GetMissionSet(3)->MissionList()[0], Current()->MissionList()[0]);
}

TEST_F(MissionsTest, AStoredSetWithEveryGoalMetCompletesAtLoad)
{
    // "-1,-1,-1" from a damaged text; "30,40,9" from goals lowered below what was reached.
    for (const char* stored : {"1,4,-1,-1,-1", "1,4,30,40,9"}) {
        // Emptying the store and the inventory keeps the two rounds apart; without it the second
        // payment of 6 keys would bring the count to 12.
        Store().DeleteAll();
        Inv().DataClear();
        std::vector<int32_t> finished;
        // Subscribed before Reload, as the completion happens during the load.
        Connection c = Manager().OnMissionSetComplete.Subscribe([&](MissionSet& s) { finished.push_back(s.Index()); });
        Reload(stored);
        EXPECT_EQ(finished, std::vector<int32_t>{4}) << stored;
        ASSERT_TRUE(Current()) << stored;
        EXPECT_EQ(Current()->Index(), 5) << stored << ": missions go on";
        EXPECT_EQ(Current()->CompleteCount(), 0) << stored;
        EXPECT_EQ(Stored("MissionProgress"), "1,5,0,0,0") << stored;
        EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 6) << stored << ": the set pays its keys";
        EXPECT_EQ(Inv().GetItemCount(Id::S_MULTIPLY_SCORE), 2) << stored;
        Jumps(1);
        EXPECT_EQ(M(0)->ProgressCount(), 1) << stored << ": the new set hears events";
    }
}
