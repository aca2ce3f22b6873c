/*
 * Checks the player profile against the store, the inventories and the run router. The profile is
 * built by the first MyInfo::Instance() call, which reads the stored selections and the user id,
 * so the device hook and the planted store values have to be in place before it. DataClear drops
 * the profile and so forces a new build from the store. New best scores also flow on to the
 * router, where an achievement serves as a counter of the reports.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"

using namespace zib;
using namespace zib::test;

namespace {

class MyInfoTest : public ProgressTest {
protected:
    // Uses the progress of the first achievement as a count of reported bests.
    // LoadTopScoreAchievement has to run before this, or the entry it reads does not exist; the
    // goal of 100 is far above what the test reaches.
    int64_t TopScoreReports() const
    {
        return AchievementManager::Instance().AllAchievementList()[0]->GetSubAchievement(0)->ProgressCount();
    }
    void LoadTopScoreAchievement()
    {
        LoadAchievements(
            "Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n"
            "0,BREAK_MY_TOP_SCORE,,,100,PEANUT,1\n");
    }
};

} // namespace

TEST_F(MyInfoTest, AFreshProfile)
{
    auto device = std::make_shared<FakeDeviceId>();
    // Twenty characters, so cutting to the last 12 drops the first 8.
    device->id = "9774d56d682e549c1f3a";
    // Installed before the first Instance() call, since the profile takes its user id while it is
    // being built.
    ScopedHook<IDeviceId> hook(device);
    MyInfo& me = MyInfo::Instance();
    EXPECT_EQ(me.CurrentCharacterID(), 0);
    EXPECT_EQ(me.CurrentCostumeID(), 0);
    EXPECT_EQ(me.CurrentVehicleID(), 0);
    EXPECT_EQ(me.CurrentToyCharacterID(), 0);
    EXPECT_EQ(me.CurrentToyCostumeID(), 0);
    EXPECT_EQ(me.MyTopScore(), 0);
    EXPECT_EQ(me.ClearTopStage(), 0);
    EXPECT_FALSE(me.isFinishTutorial());
    EXPECT_EQ(me.UserID(), "682e549c1f3a") << "the device id's last 12 characters";
    EXPECT_EQ(Stored("UserID"), "682e549c1f3a");
    for (const char* key : {"Firbase_Continue", "Firbase_BuyHamsterFirst", "Firbase_RewardAD", "EquipBoneCostumeID"})
        EXPECT_EQ(Stored(key), "0") << key;
    ASSERT_TRUE(me.CurrentVehicleState());
    EXPECT_EQ(me.CurrentVehicleState()->VehicleID(), 0);

    me.FinishTutorial();
    EXPECT_TRUE(me.isFinishTutorial());
    EXPECT_EQ(Stored("Tutorial"), "1");
}

TEST_F(MyInfoTest, UserIdsWithoutAFullDeviceId)
{
    auto device = std::make_shared<FakeDeviceId>();
    ScopedHook<IDeviceId> hook(device);
    device->id = "abc123";
    EXPECT_EQ(MyInfo::CreateUserId(), "abc123") << "a short id is taken whole";

    // With no device id there is nothing to cut from, so 12 lowercase hex digits are generated
    // instead.
    device->id.clear();
    const std::string generated = MyInfo::Instance().UserID();
    EXPECT_EQ(generated.size(), 12u);
    EXPECT_EQ(generated.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The clock moves on and the profile is built anew, yet the id stays the same because it is
    // read from the store, which DataClear leaves alone.
    clock->AdvanceSeconds(3600);
    MyInfo::DataClear();
    EXPECT_EQ(MyInfo::Instance().UserID(), generated) << "the first stored id stays the player's";
}

TEST_F(MyInfoTest, SelectionsThatAreNotOwnedFallBack)
{
    CharacterInventory::Instance().AddCostume(1, 2, true, false);
    ToyInventory::Instance().AddToy(3, 1, true, false);
    VehicleInventory::Instance().AddVehicle(1, true, false);
    struct Case {
        const char* what;
        int32_t character, costume, vehicle, toy, toyCostume;
        int32_t wantCharacter, wantCostume, wantVehicle, wantToy, wantToyCostume;
    };
    // Character and costume fall back as a pair, and so do toy and toy costume: character 1 is
    // owned, but with costume 5 missing the result is 0, 0. The vehicle stands alone, and one bad
    // choice leaves the other selections as they were.
    const Case cases[] = {
        {"all owned", 1, 2, 1, 3, 1, 1, 2, 1, 3, 1},
        {"costume not owned", 1, 5, 1, 3, 1, 0, 0, 1, 3, 1},
        {"character not owned", 4, 0, 1, 3, 1, 0, 0, 1, 3, 1},
        {"vehicle not owned", 1, 2, 3, 3, 1, 1, 2, 0, 3, 1},
        {"toy costume not owned", 1, 2, 1, 3, 0, 1, 2, 1, 0, 0},
        {"toy not owned", 1, 2, 1, 8, 0, 1, 2, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Drops the profile before the store is filled, so that Instance() below reads these
        // values instead of answering from the previous case.
        MyInfo::DataClear();
        Store().SetString("CharacterID", StrCat(c.character));
        Store().SetString("CostumeID", StrCat(c.costume));
        Store().SetString("VehicleID", StrCat(c.vehicle));
        Store().SetString("EquipBoneCharacterID", StrCat(c.toy));
        Store().SetString("EquipBoneCostumeID", StrCat(c.toyCostume));
        MyInfo& me = MyInfo::Instance();
        EXPECT_EQ(me.CurrentCharacterID(), c.wantCharacter) << c.what;
        EXPECT_EQ(me.CurrentCostumeID(), c.wantCostume) << c.what;
        EXPECT_EQ(me.CurrentVehicleID(), c.wantVehicle) << c.what;
        EXPECT_EQ(me.CurrentToyCharacterID(), c.wantToy) << c.what;
        EXPECT_EQ(me.CurrentToyCostumeID(), c.wantToyCostume) << c.what;
        EXPECT_EQ(Stored("EquipBoneCharacterID"), StrCat(c.wantToy)) << c.what << ": the fallback is stored";
        EXPECT_EQ(Stored("VehicleID"), StrCat(c.wantVehicle)) << c.what;
    }
}

TEST_F(MyInfoTest, TheVehicleStateFollowsTheSelection)
{
    MyInfo& me = MyInfo::Instance();
    const auto zero = me.CurrentVehicleState();
    VehicleInventory::Instance().AddVehicle(1, true, false);
    EXPECT_EQ(me.CurrentVehicleState(), zero) << "cached until the selection changes";
    // Choosing a vehicle is what refreshes the cached state; adding one to the inventory does not.
    me.ChangeVehicle(1);
    ASSERT_TRUE(me.CurrentVehicleState());
    EXPECT_EQ(me.CurrentVehicleState()->VehicleID(), 1);
    me.ChangeVehicle(7);
    EXPECT_FALSE(me.CurrentVehicleState()) << "no checks: a vehicle not owned has no state";

    // The restart clears the vehicles before the profile: the cached state stays valid.
    me.ChangeVehicle(1);
    VehicleInventory::DataClear();
    EXPECT_EQ(me.CurrentVehicleState()->VehicleID(), 1);
}

TEST_F(MyInfoTest, TheBestScoreAndTheClearedStagesOnlyRise)
{
    LoadTopScoreAchievement();
    MyInfo& me = MyInfo::Instance();
    // The first best of 500 is reported and raises the router's flag, so 800 is stored without a
    // second report. Equal and lower scores return false.
    EXPECT_TRUE(me.SetMyTopScore(500));
    EXPECT_FALSE(me.SetMyTopScore(500));
    EXPECT_FALSE(me.SetMyTopScore(20));
    EXPECT_TRUE(me.SetMyTopScore(800));
    EXPECT_EQ(me.MyTopScore(), 800);
    EXPECT_EQ(Stored("MyTopScore"), "800");
    EXPECT_EQ(TopScoreReports(), 1) << "two bests without a run start between them report once";
    // A new run lowers the flag, so 900 brings the second report.
    Router().OnStartRunning();
    EXPECT_TRUE(me.SetMyTopScore(900));
    EXPECT_EQ(TopScoreReports(), 2);
    Router().OnBreakMyTopScore();
    EXPECT_EQ(TopScoreReports(), 2) << "the run's distance steps share the same once-per-run rule";

    // Stages follow the rule of the scores: a value is taken when it is strictly higher.
    EXPECT_TRUE(me.SetMyTopStage(5));
    EXPECT_FALSE(me.SetMyTopStage(3));
    EXPECT_FALSE(me.SetMyTopStage(5));
    EXPECT_EQ(me.ClearTopStage(), 5);
    EXPECT_EQ(Stored("MyTopStage"), "5");
}
