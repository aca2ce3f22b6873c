/*
 * Sends game events through the router into a small achievement table and reads back tier
 * progress, the stored text, the rewards paid and the percentages reported to the game services.
 * An event reaches the achievements of its type, and a tier it completes raises further events
 * that are handled before the first call returns. Pickups count only after OnStartRunning, so
 * tests of pickup goals call it first. Stored progress is read while the table is built, so a test
 * that plants its own text resets the state, writes the text and then loads, in that order.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "engine/core/Log.hpp"

using namespace zib;
using namespace zib::test;

namespace {

using E = USERTASK_EVENT_TYPE;
using Id = ITEM_PREDEFINED_ID;

// Lists inside a cell are split at semicolons, and the last column runs parallel to
// CompleteCountList: goals 100;1000;10000 with rewards 1;2;3 give three tiers that pay 1, 2 and 3.
constexpr std::string_view kHeader =
    "Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n";

// Coins with three parallel tiers; the award hunter; achievements while
// running; booster pickups that any coin wipes; an exact coin count at the
// end of a run; score; rolls in milliseconds for the tier text.
constexpr std::string_view kTable =
    "0,OBTAIN_AT_RUNNING,COIN,,100;1000;10000,PEANUT,1;2;3\n"
    "1,AWARD_HUNTER,,,1;2;3,PEANUT,1;1;1\n"
    "2,COMPLETE_ACHIEVEMENT_RUNNING,,,1;5,PEANUT,1;1\n"
    "3,OBTAIN_AT_RUNNING,II_BOOSTER,OBTAIN_COIN,5;10,COIN,10;20\n"
    "4,OBTAIN_COIN_EXACTLY,,,50;80,COIN,5;8\n"
    "5,OBTAIN_AT_RUNNING,SCORE,,100;200,PEANUT,1;1\n"
    "6,USE_ITEM_CONSECUTIVE_MILLISECOND,II_SHOES,,30000,PEANUT,1\n"
    "7,OBTAIN_AT_RUNNING,PEANUT,,1000,COIN,1\n";

// SetUp loads the table above for every test. A test that needs other rows or stored progress
// calls ResetProgressState and loads again.
class AchievementsTest : public ProgressTest {
protected:
    void SetUp() override { LoadAchievements(StrCat(kHeader, kTable), Phrases()); }

    // A bare number is the key of that row's title, and the number with an s is the key of its
    // tier text, where {0} receives the goal. The x row fits neither form and must not disturb the
    // others.
    static std::string Phrases()
    {
        std::string rows(kPhraseHeader);
        rows += "0,동전,Coins,,,,,,,,,,,,,,\n";
        rows += "0s,{0}개,Collect {0} coins,,,,,,,,,,,,,,\n";
        rows += "6s,{0}초,Wear shoes for {0} s,,,,,,,,,,,,,,\n";
        rows += "x,bad,bad,,,,,,,,,,,,,,\n";
        return rows;
    }
    // Takes the position in the loaded list without a range check, so it is valid only after a
    // load and for rows the table has.
    static Achievement& A(size_t row) { return *AchievementManager::Instance().AllAchievementList()[row]; }
    // Each tier as -1 (complete) or its progress.
    static std::vector<int64_t> Tiers(size_t row)
    {
        // The stored text also writes a complete tier as -1, so these lists can be compared with
        // it directly.
        std::vector<int64_t> out;
        for (const auto& tier : A(row).SubAchievementList())
            out.push_back(tier->IsComplete() ? -1 : tier->ProgressCount());
        return out;
    }
    // Sends separate pickups of one coin instead of one pickup of n, so a tier is completed by
    // exactly the coin that reaches its goal.
    static void Coins(int n)
    {
        for (int i = 0; i < n; ++i)
            Router().OnObtainItem(static_cast<int32_t>(Id::COIN), 1);
    }
};

} // namespace

TEST(UserTaskParsers, TargetAndResetCells)
{
    // No set at all, from an empty cell, differs from a set with nothing in it. Names become plain
    // numbers, and different kinds of name share them: COIN and AT_LANE_RIGHT are both 2.
    struct TargetCase {
        const char* cell;
        std::optional<std::set<int32_t>> targets;
        bool logs;
    };
    const TargetCase targets[] = {
        {"", std::nullopt, false},
        {"COIN;AT_BUS", std::set<int32_t>{2, 0}, false},
        {"AT_LANE_RIGHT", std::set<int32_t>{2}, false},
        {"AT_HURDLE;AT_LANE_LEFT", std::set<int32_t>{1, 0}, false},
        {"17", std::set<int32_t>{17}, false},
        {"Bogus;COIN", std::set<int32_t>{2}, true},
        {";", std::set<int32_t>{}, false}, // an empty set: it matches nothing
    };
    for (const TargetCase& c : targets) {
        LogCapture log;
        EXPECT_EQ(UserTaskManager::ParseTargetItemIdList(c.cell), c.targets) << c.cell;
        EXPECT_EQ(log.Contains("Parsing Error : Bogus"), c.logs) << c.cell;
    }
    // Reset names are combined as bits, so the two pickup names together give 6. NONE and MAX add
    // nothing, an unknown name is skipped, and a number is taken as it stands.
    struct ResetCase {
        const char* cell;
        int32_t mask;
    };
    const ResetCase resets[] = {
        {"", 0}, {"OBTAIN_COIN;OBTAIN_ITEM", 6}, {"NONE;MAX", 0}, {"Bogus;START_RUNNING", 1}, {"2", 2},
    };
    for (const ResetCase& c : resets)
        EXPECT_EQ(UserTaskManager::GetResetEventTypeIDList(c.cell), c.mask) << c.cell;
    EXPECT_EQ(UserTaskManager::GetProgressTypeForEvent(3), UserTask::PROGRESS_TYPE::BREAK_RECORD);
    EXPECT_EQ(UserTaskManager::GetProgressTypeForEvent(7), UserTask::PROGRESS_TYPE::EXACTLY_SAME_VALUE);
    EXPECT_EQ(UserTaskManager::GetProgressTypeForEvent(2), UserTask::PROGRESS_TYPE::ADD_COUNT);
}

TEST_F(AchievementsTest, ParallelTiersResetFlagsAndTheCompletionChain)
{
    // The state alone does not open the run for pickups: the first coin below is ignored until the
    // router hears OnStartRunning. It is needed for the running achievement in row 2.
    runState->state = IRunState::STATE::PLAYING;
    std::vector<std::pair<int32_t, int32_t>> completed;
    Connection c = AchievementManager::Instance().OnSubAchievementComplete.Subscribe(
        [&](Achievement& a, int32_t tier) { completed.emplace_back(a.Index(), tier); });

    Router().OnObtainItem(static_cast<int32_t>(Id::COIN), 1);
    EXPECT_EQ(Tiers(0), (std::vector<int64_t>{0, 0, 0})) << "pickups count only while a run is on";

    Router().OnStartRunning();
    for (int i = 0; i < 3; ++i)
        Router().OnObtainItem(static_cast<int32_t>(Id::II_BOOSTER), 1);
    EXPECT_EQ(Tiers(3), (std::vector<int64_t>{3, 3})) << "every active tier counts";
    Coins(1);
    EXPECT_EQ(Tiers(0), (std::vector<int64_t>{1, 1, 1}));
    EXPECT_EQ(Tiers(3), (std::vector<int64_t>{0, 0})) << "a coin wipes the goals whose reset mask has OBTAIN_COIN";
    // The text starts with the version, 1, followed by one record per row: its index, the number
    // of rewards collected and the progress of each tier. So 0,0,1,1,1 is row 0 with nothing
    // collected and one coin in each of three tiers.
    EXPECT_EQ(Stored("AchievementProgress"),
              "1;0,0,1,1,1;1,0,0,0,0;2,0,0,0;3,0,0,0;4,0,0,0;5,0,0,0;6,0,0;7,0,0");

    // The 100th coin completes coins tier 0. Every completion while playing
    // is an award for the award hunter and (unless it is one itself) an
    // achievement while running; those complete tiers in turn, all
    // delivered at once inside the coin's delivery: the hunter hears the
    // coin tier and the first running tier, the running achievement hears
    // the coin tier and both hunter tiers.
    Coins(99);
    EXPECT_EQ(Tiers(0), (std::vector<int64_t>{-1, 100, 100}));
    // Two awards meet the hunter's goals of 1 and 2 and leave its last tier at 2 of 3. Three
    // completions meet the running goal of 1 and leave the next tier at 3 of 5.
    EXPECT_EQ(Tiers(1), (std::vector<int64_t>{-1, -1, 2}));
    EXPECT_EQ(Tiers(2), (std::vector<int64_t>{-1, 3}));
    // The order shows the nesting: the coin tier, the hunter's first tier, the running tier, and
    // then the hunter's second tier, which that running tier brought about.
    EXPECT_EQ(completed, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(A(0).SubAchievementCompleteCount(), 1);
    EXPECT_EQ(A(1).SubAchievementCompleteCount(), 2);
}

TEST_F(AchievementsTest, OutsideARunTheChainStopsAtTheAwardHunter)
{
    runState->state = IRunState::STATE::LOBBY;
    // The router counts pickups from this call on, whatever the run state says, so the coins still
    // reach 100 in the lobby.
    Router().OnStartRunning();
    Coins(100);
    EXPECT_EQ(Tiers(1), (std::vector<int64_t>{-1, 1, 1}));
    EXPECT_EQ(Tiers(2), (std::vector<int64_t>{0, 0})) << "COMPLETE_ACHIEVEMENT_RUNNING needs the PLAYING state";
}

TEST_F(AchievementsTest, AnExactCountOffersTheEventToTheFirstActiveTierOnly)
{
    Router().OnEndRunning(80);
    EXPECT_EQ(Tiers(4), (std::vector<int64_t>{0, 0})) << "80 is tier 1's goal, but tier 0 sees it first";
    // A miss leaves nothing behind: 49 is not kept as progress towards 50.
    Router().OnEndRunning(49);
    EXPECT_EQ(Tiers(4), (std::vector<int64_t>{0, 0}));
    Router().OnEndRunning(50);
    EXPECT_EQ(Tiers(4), (std::vector<int64_t>{-1, 0}));
    // The same 80 that failed at the start now completes tier 1, because tier 0 is done and no
    // longer stands in front of it.
    Router().OnEndRunning(80);
    EXPECT_EQ(Tiers(4), (std::vector<int64_t>{-1, -1}));
}

TEST_F(AchievementsTest, AScoreTierWipesTheOtherScoreGoals)
{
    // A score tier's completion resets every score goal, the achievement's own
    // higher tiers and the current score mission included.
    LoadMissions("SetIndex,RewardItemID,RewardItemCount,RewardKeyCount,RoundBase\n0,S_MULTIPLY_SCORE,1,2,1\n",
                 "SetIndex,Index,EventType,TargetItemIDList,ResetEventType,CompleteCount,SkipPrice,SkipType\n"
                 "0,0,OBTAIN_AT_RUNNING,SCORE,,1000,1,DIA\n0,1,JUMP,,,10,1,DIA\n0,2,ROLL,,,10,1,DIA\n");
    Router().OnStartRunning();
    const int32_t score = static_cast<int32_t>(Id::SCORE);
    Router().OnObtainItem(score, 60);
    EXPECT_EQ(Tiers(5), (std::vector<int64_t>{60, 60}));
    Router().OnObtainItem(score, 40);
    EXPECT_EQ(Tiers(5), (std::vector<int64_t>{-1, 40})) << "wiped at tier 0's completion, then counts the 40";
    // The mission held 60 too. Without the wipe it would show 100, and with the wipe after its own
    // count 0; 40 means the wipe came first.
    EXPECT_EQ(MissionManager::Instance().CurrentMissionSet()->MissionList()[0]->ProgressCount(), 40);
}

TEST_F(AchievementsTest, SavesOnlyWhenSomethingChanged)
{
    Router().OnStartRunning();
    // Taken after the run has started, so a save made by the start itself is not counted.
    const int saves = Store().SaveCount();
    Router().OnJump(static_cast<int32_t>(USERTASK_RUNNING_LANE_TYPE::AT_LANE_LEFT));
    Router().OnObtainItem(static_cast<int32_t>(Id::II_VACUUM_CLEANER), 1);
    EXPECT_EQ(Store().SaveCount(), saves) << "no achievement counts jumps or magnets";
    Coins(1);
    // The coin moves three tiers of row 0 and is a reset event for row 3, yet all of it goes out
    // in one save.
    EXPECT_EQ(Store().SaveCount(), saves + 1);
}

TEST_F(AchievementsTest, TheGameServicesHearTheLastTiersPercentage)
{
    Router().OnStartRunning();
    // Drops whatever the start of the run reported, so that the indexes below count from the coin.
    report->calls.clear();
    // Every achievement of the event's type reports, changed or not: the
    // four OBTAIN_AT_RUNNING ones (coins, booster, score, keys) in table order.
    Coins(1);
    ASSERT_EQ(report->calls.size(), 4u);
    // A call holds the event's number, its target and the percentage of the last tier, rounded
    // down.
    EXPECT_EQ(report->calls[0], std::make_tuple(2, 2, 0)) << "1 of 10000 is 0 %";
    // The score tier completes, so the award hunter (1 of 3) reports inside.
    Router().OnObtainItem(static_cast<int32_t>(Id::SCORE), 150);
    using Call = std::tuple<int32_t, int32_t, int32_t>;
    const std::vector<Call> scoreCalls(report->calls.begin() + 4, report->calls.end());
    // Coins and booster report 0 first. The score row then completes tier 0, and the hunter's 33
    // for 1 of 3 is sent before the score row's own report of 75, which is 150 of 200. The last
    // entry is row 7.
    EXPECT_EQ(scoreCalls, (std::vector<Call>{{2, 4, 0}, {2, 4, 0}, {27, 0, 33}, {2, 4, 75}, {2, 4, 0}}));

    // A goal of 0 or less reports 0 % rather than dividing by it.
    ResetProgressState();
    LoadAchievements(StrCat(kHeader, "0,JUMP,,,5;0,PEANUT,1;1\n1,ROLL,,,-4,PEANUT,1\n"));
    report->calls.clear();
    Router().OnJump(0);
    Router().OnRoll(0);
    EXPECT_EQ(report->calls, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{13, 0, 0}, {12, 0, 0}}));
}

TEST_F(AchievementsTest, StoredProgressRoundTrips)
{
    ResetProgressState();
    // Row 0 with one reward collected, its first tier complete and 250 coins in the other two.
    Store().SetString("AchievementProgress", "1;0,1,-1,250,250");
    LoadAchievements(StrCat(kHeader, "0,OBTAIN_AT_RUNNING,COIN,,100;1000;10000,PEANUT,1;2;3\n"));
    EXPECT_EQ(Tiers(0), (std::vector<int64_t>{-1, 250, 250}));
    EXPECT_EQ(A(0).SubAchievementRewardProvidedCount(), 1);
    EXPECT_EQ(A(0).SubAchievementCompleteCount(), 1);
    EXPECT_TRUE(A(0).isRewardProvided(0));
    EXPECT_FALSE(A(0).isRewardProvided(1));
    AchievementManager::Instance().Save();
    EXPECT_EQ(Stored("AchievementProgress"), "1;0,1,-1,250,250");
    // Text that loads without a misfit leaves no backup.
    EXPECT_FALSE(Store().HasKey(StoredTextBackup::BackupKey("AchievementProgress")));

    // Progress past the 32-bit range comes back whole.
    ResetProgressState();
    Store().SetString("AchievementProgress", "1;0,0,5000000000");
    LoadAchievements(StrCat(kHeader, "0,OBTAIN_AT_RUNNING,SCORE,,9000000000,PEANUT,1\n"));
    EXPECT_EQ(Tiers(0), (std::vector<int64_t>{5'000'000'000}));
}

TEST_F(AchievementsTest, StoredRecordsThatDoNotFitAreSkipped)
{
    // Rows 0 and 1 of three tiers and one of two: a record that does not fit
    // is skipped, and an achievement without a usable record starts active at 0.
    const std::string table = StrCat(kHeader,
                                     "0,JUMP,,,10;20;30,PEANUT,1;1;1\n"
                                     "1,ROLL,,,10;20;30,PEANUT,1;1;1\n"
                                     "2,BUMP,,,10;20,PEANUT,1;1\n");
    // backup tells whether the original text is kept under a second key. That happens when a
    // record or the version is refused, but not when rows are merely absent from the text.
    struct Case {
        const char* text;
        std::vector<int64_t> row0, row1, row2;
        bool backup;
    };
    // Collected rewards must be covered by complete tiers from the first one on. In 0,2,-1,20,3
    // two are collected but the second tier is still at 20, so the record is refused; 1,1,-1,-1,6
    // has one collected and two complete, which is fine.
    const Case cases[] = {
        {"1;0,0,1,2,3;1,0,4,5,6;2,1,-1,7", {1, 2, 3}, {4, 5, 6}, {-1, 7}, false},
        {"1;0,0,1,2,3", {1, 2, 3}, {0, 0, 0}, {0, 0}, false}, // rows a content update added
        {"1;9,0,1,2,3;1,0,4,5,6", {0, 0, 0}, {4, 5, 6}, {0, 0}, true},  // row outside the table
        {"1;0,0,1,2;1,0,4,5,6", {0, 0, 0}, {4, 5, 6}, {0, 0}, true},    // too short
        {"1;0,4,1,2,3;1,-1,4,5,6", {0, 0, 0}, {0, 0, 0}, {0, 0}, true}, // impossible collected counts
        {"1;0,2,-1,20,3;1,1,-1,-1,6", {0, 0, 0}, {-1, -1, 6}, {0, 0}, true}, // collected past the complete tiers
        {"1;0,0,1,-2,3", {0, 0, 0}, {0, 0, 0}, {0, 0}, true},           // below -1
        {"1;0,0,x,2,3;;2,0,1,1", {0, 0, 0}, {0, 0, 0}, {1, 1}, true},   // not numbers; an empty record
        {"2;0,0,1,2,3", {0, 0, 0}, {0, 0, 0}, {0, 0}, true},            // another version
        {"garbage", {0, 0, 0}, {0, 0, 0}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        ResetProgressState();
        // The text has to be in place before the load, since later changes to the store would not
        // reach the tiers.
        Store().SetString("AchievementProgress", c.text);
        LoadAchievements(table);
        EXPECT_EQ(Tiers(0), c.row0) << c.text;
        EXPECT_EQ(Tiers(1), c.row1) << c.text;
        EXPECT_EQ(Tiers(2), c.row2) << c.text;
        // A tier that was never activated could also show 0, so the state is checked besides the
        // progress.
        for (size_t r = 0; r < 3; ++r)
            for (const auto& tier : A(r).SubAchievementList())
                EXPECT_NE(tier->State(), UserTask::STATE_TYPE::INACTIVE) << c.text;
        EXPECT_EQ(Store().HasKey(StoredTextBackup::BackupKey("AchievementProgress")), c.backup) << c.text;
        if (c.backup) {
            // The backup is the whole text, including the records that were accepted.
            EXPECT_EQ(Stored(StoredTextBackup::BackupKey("AchievementProgress")), c.text);
        }
    }
}

TEST_F(AchievementsTest, RewardsAreCollectedInOrder)
{
    ResetProgressState();
    // The first two coin tiers are complete and neither is collected, so both rewards are waiting.
    Store().SetString("AchievementProgress", "1;0,0,-1,-1,100;1,0,0,0,0;2,0,0,0;3,0,0,0;4,0,0,0;5,0,0,0;6,0,0;7,0,0");
    LoadAchievements(StrCat(kHeader, kTable));
    A(0).ProvideReward(1);
    EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 0) << "tier 1 before tier 0 does nothing";
    // These two pay 1 and 2, which makes 3. Positions 3 and -1 are outside the three tiers and add
    // nothing.
    A(0).ProvideReward(0);
    A(0).ProvideReward(1);
    A(0).ProvideReward(3);
    A(0).ProvideReward(-1);
    EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 3);
    EXPECT_EQ(A(0).SubAchievementRewardProvidedCount(), 2);
    // The 18 characters cover the whole record of row 0 and the start of the next, enough to see
    // the collected count go from 0 to 2.
    EXPECT_EQ(Stored("AchievementProgress").substr(0, 18), "1;0,2,-1,-1,100;1,");
    EXPECT_EQ(Tiers(7), (std::vector<int64_t>{0})) << "rewards count as pickups only during a run";

    Router().OnStartRunning();
    A(0).ProvideReward(2);
    EXPECT_EQ(Inv().GetItemCount(Id::PEANUT), 3 + 3) << "the tier pays even if not complete; the screen offers complete ones";
    // During a run the 3 paid out also count as a pickup, so a reward can advance another
    // achievement.
    EXPECT_EQ(Tiers(7), (std::vector<int64_t>{3}));
    EXPECT_TRUE(A(0).IsAllSubAchievementRewardProvided());
}

TEST_F(AchievementsTest, TitlesAndTierTexts)
{
    EXPECT_EQ(A(0).DisplayString(), "Coins");
    EXPECT_EQ(A(0).GetSubAchievementDisplayString(1), "Collect 1000 coins");
    EXPECT_EQ(A(6).GetSubAchievementDisplayString(0), "Wear shoes for 30 s") << "milliseconds show as seconds";
    // A tier position past the end gives empty text, as does a row without a phrase.
    EXPECT_EQ(A(0).GetSubAchievementDisplayString(5), "");
    EXPECT_EQ(A(1).DisplayString(), "");
    EXPECT_FALSE(A(0).GetSubAchievementIconSprite(0)) << "no icon lookup installed";
}

TEST_F(AchievementsTest, TheTableIsBuiltOnceBothTablesArrive)
{
    // SetUp has already delivered both tables, so the state is reset to see each one arrive alone.
    ResetProgressState();
    ASSERT_TRUE(AchievementDataLoader().SetData(StrCat(kHeader, kTable)));
    EXPECT_TRUE(AchievementManager::Instance().AllAchievementList().empty());
    AchievementDataLoader().DataClear();
    // A phrase table with only its header still counts as delivered; what is missing here is the
    // achievement table cleared just before.
    ASSERT_TRUE(AchievementStringLoader().SetData(kPhraseHeader));
    EXPECT_TRUE(AchievementManager::Instance().AllAchievementList().empty()) << "a cleared side builds nothing";
    ASSERT_TRUE(AchievementDataLoader().SetData(StrCat(kHeader, kTable)));
    EXPECT_EQ(AchievementManager::Instance().AllAchievementList().size(), 8u);

    struct Bad {
        const char* row;
        int column;
    };
    // Column 2 refuses unknown event names and MAX, column 5 an empty list or a goal that is not a
    // number, and column 7 a reward list shorter or longer than the goals.
    const Bad bad[] = {
        {"0,JUMPING,,,5,PEANUT,1", 2}, {"0,MAX,,,5,PEANUT,1", 2},      {"0,JUMP,,,5;x,PEANUT,1;1", 5},
        {"0,JUMP,,,,PEANUT,", 5},      {"0,JUMP,,,5;6,PEANUT,1", 7},  {"0,JUMP,,,5,PEANUT,1;1", 7},
    };
    for (const Bad& b : bad) {
        TableResult r = AchievementDataLoader().SetData(StrCat(kHeader, "0,JUMP,,,5,PEANUT,1\n", b.row, "\n"));
        ASSERT_FALSE(r) << b.row;
        EXPECT_EQ(r.error().line, 3) << b.row;
        EXPECT_EQ(r.error().column, b.column) << b.row;
    }
}
