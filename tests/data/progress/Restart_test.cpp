/*
 * Replays the restart that follows a cloud load and checks that play goes on from the restored
 * values. The test first makes local progress, then lets SharedData apply a snapshot with
 * different values, clears the managers that a restart drops and loads the tables once more. The
 * mission, achievement, daily and weekly managers are not dropped, so they must take over the
 * restored values within the same instances. One more jump at the end shows that events, progress
 * and the store are connected again.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"

using namespace zib;
using namespace zib::test;

namespace {

using Id = ITEM_PREDEFINED_ID;

// Set 3 is the round base, and the snapshot's set 2 lies just before it.
constexpr std::string_view kSets = "SetIndex,RewardItemID,RewardItemCount,RewardKeyCount,RoundBase\n"
                                   "0,PEANUT,1,1,0\n1,PEANUT,1,1,0\n2,PEANUT,1,1,0\n3,PEANUT,1,1,1\n";
// Each set has a jump, a roll and a bump in that order, so entry 0 of a mission list is the jump.
// Sets 0 to 2 need 5 of each, set 3 needs 9.
constexpr std::string_view kMissions =
    "SetIndex,Index,EventType,TargetItemIDList,ResetEventType,CompleteCount,SkipPrice,SkipType\n"
    "0,0,JUMP,,,5,1,DIA\n0,1,ROLL,,,5,1,DIA\n0,2,BUMP,,,5,1,DIA\n"
    "1,0,JUMP,,,5,1,DIA\n1,1,ROLL,,,5,1,DIA\n1,2,BUMP,,,5,1,DIA\n"
    "2,0,JUMP,,,5,1,DIA\n2,1,ROLL,,,5,1,DIA\n2,2,BUMP,,,5,1,DIA\n"
    "3,0,JUMP,,,9,1,DIA\n3,1,ROLL,,,9,1,DIA\n3,2,BUMP,,,9,1,DIA\n";
// One award with tiers at 10, 20 and 30 jumps. The 7 and 8 jumps reached below stay under the
// first tier, so no reward changes the inventory.
constexpr std::string_view kAchievements =
    "Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n"
    "0,JUMP,,,10;20;30,PEANUT,1;1;1\n";
constexpr std::string_view kWords = "ID,Text\n1,KITTEN\n2,MEOW\n3,PAWS\n";

// A scene with the shared state, as the game has one from the first scene on.
class RestartTest : public ProgressTest {
protected:
    RestartTest()
    {
        GameObject* global = GameObject::Create("Global");
        shared = global->AddComponent<SharedData>();
    }

    // The tables a start-up pours into the progress managers.
    static void LoadTables()
    {
        // Called once at the start and again by Restart, so these loads must also work on managers
        // that already hold tables and progress.
        ASSERT_TRUE(DailyMissionDataManager::Instance().SetData(kWords));
        LoadMissions(kSets, kMissions);
        LoadAchievements(kAchievements);
        ASSERT_TRUE(WeeklyEventManager::Instance().SetData(""));
    }

    // What the restart clears, in its order, then the table pass.
    static void Restart()
    {
        // Unlike ResetProgressState, this leaves the store and the four kept managers alone: the
        // store has to carry the restored values into the inventories that are built anew.
        UserTaskManager::DataClear();
        Inventory::DataClear();
        CharacterInventory::DataClear();
        ToyInventory::DataClear();
        VehicleInventory::DataClear();
        StarInventory::DataClear();
        MyInfo::DataClear();
        LoadTables();
    }

    // As a member it exists before the constructor body creates the game object.
    Application app;
    SharedData* shared = nullptr;
};

} // namespace

TEST_F(RestartTest, AfterACloudLoadTheKeptManagersWorkOnTheRestoredValues)
{
    LoadTables();
    // Local progress that differs from the snapshot in every value checked later, such as 50 coins
    // against 120 and 3 jumps against 7, so that a leftover would show.
    Inv().AddItem(Id::COIN, 50);
    for (int i = 0; i < 3; ++i)
        Router().OnJump(0);
    WeeklyEventManager::Instance().ObtainItem();

    // The snapshot of another device: set 2, 7 jumps toward the award, 120
    // coins, a second character, word 3 with two letters, four weekly items;
    // its dates come as UTC text.
    LocalDatas snapshot{
        {"MissionProgress", std::string("1,2,4,-1,0")},
        {"AchievementProgress", std::string("1;0,0,7,7,7")},
        {"Coin", int64_t{120}},
        {"CharacterList", std::string(R"({"CharacterList":[{"ID":0,"CostumeList":[0]},{"ID":2,"CostumeList":[0]}]})")},
        {"CharacterID", int64_t{2}},
        {"DailyMissionID", int64_t{3}},
        {"ObtainLetterCount", int64_t{2}},
        {"CurrentDailyMissionExpireDateTime", std::string("2024-03-14T04:00:00Z")},
        {"WeeklyEventObtainItemCount", int64_t{4}},
        {"WeeklyEventCurrentWeekNumber", int64_t{0}},
        {"WeeklyEventStartTime", std::string("2024-03-11T03:00:00Z")},
    };
    // With local time an hour off UTC, a snapshot date read as local time would miss the expected
    // instant by an hour.
    clock->SetOffsetMinutes(60);
    // The snapshot has to be applied before the managers are cleared and the tables loaded, as
    // both of those steps build on its values.
    shared->ApplyCloudLoad(snapshot);
    Restart();

    EXPECT_EQ(Inv().GetItemCount(Id::COIN), 120);
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(2, 0));
    EXPECT_EQ(MyInfo::Instance().CurrentCharacterID(), 2);
    ASSERT_TRUE(MissionManager::Instance().CurrentMissionSet());
    EXPECT_EQ(MissionManager::Instance().CurrentMissionSet()->Index(), 2);
    EXPECT_EQ(MissionManager::Instance().CurrentMissionSet()->MissionList()[0]->ProgressCount(), 4);
    EXPECT_EQ(AchievementManager::Instance().AllAchievementList()[0]->GetSubAchievement(0)->ProgressCount(), 7);
    EXPECT_EQ(DailyMissionDataManager::Instance().CurrentMissionWord(), "PAWS");
    // Two letters of PAWS are already collected, so the next one is the third.
    EXPECT_EQ(DailyMissionDataManager::Instance().NextDailyMissionLetter(), "W");
    EXPECT_EQ(DailyMissionDataManager::Instance().CurrentMissionExpireDateTime().InstantTicks(),
              DateTime(2024, 3, 14, 4, 0, 0, DateTimeKind::Utc).Ticks());
    EXPECT_EQ(WeeklyEventManager::Instance().ObtainItemCount(), 4);
    // The fake clock stands at Wednesday noon, two days after the restored start of the week, so
    // week 0 still runs and its four items are kept.
    EXPECT_EQ(WeeklyEventManager::Instance().CurrentWeekNumber(), 0);

    // The cleared router let go; the next one made hears the missions, and
    // progress goes on from the restored values.
    EXPECT_EQ(MissionManager::Instance().OnMissionSetComplete.SubscriberCount(), 0u);
    Router().OnJump(0);
    // A count of 2 would mean that the dropped router was still listening and that a completed set
    // would be handled twice.
    EXPECT_EQ(MissionManager::Instance().OnMissionSetComplete.SubscriberCount(), 1u);
    // The restored count of 4 and this jump reach the goal of 5.
    EXPECT_EQ(MissionManager::Instance().CurrentMissionSet()->MissionList()[0]->State(), UserTask::STATE_TYPE::COMPLETE);
    // A finished mission is stored as -1. The first now matches the second, while the third still
    // stands at 0, so the set itself stays open.
    EXPECT_EQ(Stored("MissionProgress"), "1,2,-1,-1,0");
    // All three tiers count the same jumps, so each goes from 7 to 8.
    EXPECT_EQ(Stored("AchievementProgress"), "1;0,0,8,8,8");
    EXPECT_EQ(Stored("Coin"), "120") << "the restored values reach the store";
}
