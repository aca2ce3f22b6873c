/*
 * Runs the whole data check against real table files, first on the shipped assets and then on
 * copies that each hold one wrong piece of text. The first test needs the check to pass and then
 * reads the managers it filled, so it covers loading as well as checking. The second needs each
 * fault to be reported with the table, and where a single row is to blame, with its line and
 * column. Both work on process-wide state, the assets directory and the manager singletons, so the
 * directory is put back and the managers are reset between faults.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ProgressFixture.hpp"
#include "data/check/DataCheck.hpp"
#include "data/DataTestSupport.hpp"
#include "engine/core/Paths.hpp"

using namespace zib;
using namespace zib::test;

namespace {

using zibtest::BrokenCopy;
using zibtest::ShippedAssets;

// The data check fills the holders as start-up would; each case starts clean.
class ProgressDataCheckTest : public ProgressTest {};

} // namespace

TEST_F(ProgressDataCheckTest, TheShippedProgressTablesPassAndLoad)
{
    // The directory is put back before the first assertion, because a failed ASSERT leaves the
    // test at once and would let later tests read from the shipped assets.
    Paths::SetAssetsDir(ShippedAssets());
    DataCheck::Report report = DataCheck::Run();
    Paths::SetAssetsDir({});
    ASSERT_TRUE(report.ok()) << report.problem->ToString();
    // The shipped tables built every set, award and word.
    EXPECT_EQ(MissionManager::Instance().MissionSetList().size(), 36u);
    // An index of 0 or more means that a set marked as round base was found. The first fault below
    // takes that mark from set 26 and expects the check to fail.
    EXPECT_GE(MissionManager::Instance().RoundBaseIndex(), 0);
    EXPECT_EQ(AchievementManager::Instance().AllAchievementList().size(), 24u);
    EXPECT_GE(DailyMissionDataManager::Instance().DailyMissionArray().size(), 2u);
    EXPECT_EQ(DailyMissionDataManager::Instance().DailyRewardArray().size(), 5u);
    for (const auto& a : AchievementManager::Instance().AllAchievementList())
        EXPECT_FALSE(a->DisplayString().empty()) << a->Index();
}

TEST_F(ProgressDataCheckTest, AFaultIsNamedByTableLineAndColumn)
{
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* expected; // the start of the message
    };
    const Case cases[] = {
        {"GameData/1891393097", "26,S_MULTIPLY_SCORE,1,8,1", "26,S_MULTIPLY_SCORE,1,8,0",
         "GameData/1891393097.csv (MISSIONSET): exactly one row must have RoundBase 1; found 0"},
        {"GameData/1891393097", "1,S_MULTIPLY_SCORE,1,2,0", "1,S_MULTIPLY_SCORE,1,2,1",
         "GameData/1891393097.csv (MISSIONSET): exactly one row must have RoundBase 1; found 2"},
        {"GameData/1891393097", "2,S_MULTIPLY_SCORE,1,2,0", "3,S_MULTIPLY_SCORE,1,2,0",
         "GameData/1891393097.csv (MISSIONSET) line 4, column 1: set numbers must run"},
        {"GameData/1891393097", "0,S_MULTIPLY_SCORE,1,2,0", "0,T_SKIP_MISSION_1,1,2,0",
         "GameData/1891393097.csv (MISSIONSET) line 2, column 2: the item \"T_SKIP_MISSION_1\" has no row"},
        {"GameData/282804844", "0,1,JUMP,,,10,400,COIN", "0,1,JUMP,,,10,400,COINS",
         "GameData/282804844.csv (MISSION) line 3, column 8: \"COINS\" is not a skip type"},
        {"GameData/282804844", "0,1,JUMP,,,10,400,COIN", "0,2,JUMP,,,10,400,COIN",
         "GameData/282804844.csv (MISSION) line 4, column 2: set 0 has two missions at position 2"},
        {"GameData/282804844", "0,1,JUMP,,,10,400,COIN", "0,1,ROLL_UNDER,,,10,400,COIN",
         "GameData/282804844.csv (MISSION) line 3, column 3: \"ROLL_UNDER\" is not an event type that the game sends"},
        {"GameData/282804844", "0,1,JUMP,,,10,400,COIN", "0,1,JUMP,,,0,400,COIN",
         "GameData/282804844.csv (MISSION) line 3, column 6: a goal must be above 0"},
        {"GameData/282804844", "0,1,JUMP,,,10,400,COIN", "0,1,JUMP,AT_LANE_UP,,10,400,COIN",
         "GameData/282804844.csv (MISSION) line 3, column 4: the target \"AT_LANE_UP\""},
        {"GameData/282804844", "0,1,JUMP,,,10,400,COIN\n", "",
         "GameData/282804844.csv (MISSION): set 0 has no mission at position 1"},
        {"StringData/1876436624", "0_1,", "0_7,", "StringData/1876436624.csv (MISSION): no text for mission 0_1"},
        {"GameData/1930809870", "500;5000;50000,PEANUT,2;5;15", "500;5000,PEANUT,2;5",
         "GameData/1930809870.csv (ACHIEVEMENT) line 2, column 5: an award has three tier goals"},
        {"GameData/1930809870", "500;5000;50000,PEANUT,2;5;15", "500;50;50000,PEANUT,2;5;15",
         "GameData/1930809870.csv (ACHIEVEMENT) line 2, column 5: tier goals must be above 0 and rise"},
        {"GameData/1930809870", "1,BUY,T_USE_RIDE", "1,BEAT_FRIEND,T_USE_RIDE",
         "GameData/1930809870.csv (ACHIEVEMENT) line 3, column 2: \"BEAT_FRIEND\" is not an event type"},
        {"StringData/821677808", "Buy {0} flight tickets", "Buy some flight tickets",
         "StringData/821677808.csv (ACHIEVEMENT) line 5, column 3: the English tier text lacks {0}"},
        {"GameData/502841161", "2,MEOW", "2,Meow",
         "GameData/502841161.csv (DAILY_MISSION) line 3, column 2: \"Meow\" is not a word of capital letters"},
        {"GameData/1873096908", "5,PEANUT,8\n", "",
         "GameData/1873096908.csv (DAILY_MISSION_REWARD): one reward row per streak day: 5 rows needed, 4 found"},
        {"GameData/1873096908", "3,PEANUT,3", "3,PEANUT,0",
         "GameData/1873096908.csv (DAILY_MISSION_REWARD) line 4, column 3: a reward must be above 0"},
    };
    for (const Case& c : cases) {
        // A check fills the managers even for a faulty table set, so without this reset a case
        // could see rows left by the one before.
        ResetProgressState();
        BrokenCopy copy(c.table, c.from, c.to);
        DataCheck::Report report = DataCheck::Run();
        // This has to be an ASSERT, since the next line dereferences the problem, which is there
        // only when the check failed.
        ASSERT_FALSE(report.ok()) << c.table << " " << c.to;
        // Searching backwards from position 0 can match only at position 0, so this tests for a
        // prefix. The rest of the message may change without breaking the case.
        EXPECT_EQ(report.problem->ToString().rfind(c.expected, 0), 0u) << report.problem->ToString();
    }
}
