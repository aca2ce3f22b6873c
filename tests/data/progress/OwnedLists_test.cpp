/*
 * Exercises the four lists of what the player owns: characters, toys, vehicles and stars. Each
 * inventory is a singleton that reads its JSON text from the store when it is first used and
 * writes the text back when something new is gained. Clearing the singletons and building them
 * again therefore stands for a restart, with the store carrying the data across. New costumes and
 * vehicles also raise events that the tests listen to. A text that cannot be read is kept under a
 * backup key and replaced by the start set.
 */
#include <gtest/gtest.h>

#include "ProgressFixture.hpp"
#include "data/prefs/StoredTextBackup.hpp"
#include "engine/core/Log.hpp"

using namespace zib;
using namespace zib::test;

namespace {

// The expectations compare whole texts, so key order and the absence of spaces are part of the
// stored form.
constexpr const char* kDefaultCharacters = R"({"CharacterList":[{"ID":0,"CostumeList":[0]}]})";
constexpr const char* kDefaultToys = R"({"ToyList":[{"ID":0,"CostumeList":[0]}]})";
// Both lists hold one number per slot: optPList marks the slots that are owned, optAList those
// switched on. The start vehicle has slot 0 in both.
constexpr const char* kDefaultVehicles = R"({"VehicleList":[{"ID":0,"optPList":[1,0,0],"optAList":[1,0,0]}]})";
constexpr const char* kDefaultStars = R"({"StarList":[]})";

class OwnedListsTest : public ProgressTest {
protected:
    // Drops the inventories in memory and leaves the store as it is. A test that plants a stored
    // text has to call this first, or living inventories would go on answering from memory.
    static void ClearOwnedLists()
    {
        CharacterInventory::DataClear();
        ToyInventory::DataClear();
        VehicleInventory::DataClear();
        StarInventory::DataClear();
    }
    // The calls are made for their side effect: the first Instance() reads the store and writes
    // the start set where it is needed. The returned references are not used.
    static void BuildOwnedLists()
    {
        CharacterInventory::Instance();
        ToyInventory::Instance();
        VehicleInventory::Instance();
        StarInventory::Instance();
    }
};

} // namespace

TEST_F(OwnedListsTest, AFreshStoreOwnsTheStartSetExactly)
{
    BuildOwnedLists();
    EXPECT_EQ(Stored("CharacterList"), kDefaultCharacters);
    EXPECT_EQ(Stored("ToyList"), kDefaultToys);
    EXPECT_EQ(Stored("VehicleList"), kDefaultVehicles);
    EXPECT_EQ(Stored("StarList"), kDefaultStars);

    EXPECT_TRUE(CharacterInventory::Instance().HasCharacter(0));
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(0, 0));
    EXPECT_FALSE(CharacterInventory::Instance().HasCostume(0, 1));
    EXPECT_TRUE(ToyInventory::Instance().HasCostume(0, 0));
    ASSERT_TRUE(VehicleInventory::Instance().HasVehicle(0));
    const auto vehicle = VehicleInventory::Instance().GetVehicleState(0);
    for (int32_t slot : {0, 1, 2}) {
        EXPECT_EQ(vehicle->HasOption(slot), slot == 0) << slot;
        EXPECT_EQ(vehicle->IsOptionActivated(slot), slot == 0) << slot;
    }
    // Outside the three slots nothing is owned, and nothing changes.
    EXPECT_FALSE(vehicle->HasOption(3));
    EXPECT_FALSE(vehicle->IsOptionActivated(-1));
    vehicle->AddOption(3);
    vehicle->SetOptionActive(-1, true);
    EXPECT_EQ(VehicleInventory::Instance().ToJson(), kDefaultVehicles);
    // A stage without an entry counts as 0 stars.
    EXPECT_EQ(StarInventory::Instance().GetStarCount(1), 0);
}

TEST_F(OwnedListsTest, VehicleSlotsRoundTripThroughTheStore)
{
    VehicleInventory& vehicles = VehicleInventory::Instance();
    // Adding an option also switches it on, so slot 2 is turned off again to make the two lists
    // differ: [1,0,1] owned against [1,0,0] active.
    vehicles.AddVehicleOption(0, 2);
    vehicles.SetVehicleOptionActive(0, 2, false);
    EXPECT_EQ(Stored("VehicleList"), R"({"VehicleList":[{"ID":0,"optPList":[1,0,1],"optAList":[1,0,0]}]})");

    int wings = 0;
    // The comparison adds 1 for vehicle 1 and 0 for other ids.
    Connection c = VehicleInventory::Event_OnObtainWing.Subscribe([&](int32_t id, bool) { wings += id == 1; });
    vehicles.AddVehicle(1, true, false);
    EXPECT_EQ(wings, 1);
    // One save in total, covering the two option changes above as well as the new vehicle.
    EXPECT_EQ(cloudSave->saves, 1);
    // A vehicle not owned: only the text is written again.
    vehicles.SetVehicleOptionActive(5, 0, false);
    EXPECT_FALSE(vehicles.HasVehicle(5));

    const std::string stored = Stored("VehicleList");
    EXPECT_EQ(stored, R"({"VehicleList":[{"ID":0,"optPList":[1,0,1],"optAList":[1,0,0]},)"
                      R"({"ID":1,"optPList":[1,0,0],"optAList":[1,0,0]}]})");
    // After this restart slot 2 comes back owned but switched off, which takes both lists to
    // restore.
    ClearOwnedLists();
    const auto zero = VehicleInventory::Instance().GetVehicleState(0);
    EXPECT_TRUE(zero->HasOption(2));
    EXPECT_FALSE(zero->IsOptionActivated(2));
    EXPECT_TRUE(VehicleInventory::Instance().HasVehicle(1));
    EXPECT_EQ(VehicleInventory::Instance().ToJson(), stored);
}

TEST_F(OwnedListsTest, ASuperJumpVehicleHasItsSkillWhileASlotIsOn)
{
    const auto state = VehicleInventory::Instance().AddVehicle(1, true, false);
    // The skills form a set, so two active slots still give a single SuperJump, and it goes when
    // the last slot is turned off.
    EXPECT_EQ(state->ActiveSkillList(), (std::set<VehicleSkillType>{VehicleSkillType::SuperJump}));
    state->AddOption(1);
    state->SetOptionActive(0, false);
    EXPECT_EQ(state->ActiveSkillList().size(), 1u) << "slot 1 still on";
    state->SetOptionActive(1, false);
    EXPECT_TRUE(state->ActiveSkillList().empty());
    // An active option without a skill puts Null into the set, so the set is not empty here.
    EXPECT_TRUE(VehicleInventory::Instance().GetVehicleState(0)->ActiveSkillList().count(VehicleSkillType::Null))
        << "vehicle 0's option has no skill";
}

TEST_F(OwnedListsTest, ObtainingCostumesReportsAndAnnounces)
{
    // The router's view: costumes of an owned character add up; a new
    // character reports the count of costumes owned over all characters.
    LoadAchievements(
        "Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n"
        "0,OBTAIN_COSTUME,,,100,PEANUT,1\n"
        "1,OBTAIN_CHARACTER,,,4;5,PEANUT,1;1\n");
    const auto& achievements = AchievementManager::Instance().AllAchievementList();
    CharacterInventory& characters = CharacterInventory::Instance();
    std::vector<std::tuple<int32_t, int32_t, bool>> raised;
    Connection c = CharacterInventory::Event_OnObtainCostume.Subscribe(
        [&](int32_t ch, int32_t co, bool readd) { raised.emplace_back(ch, co, readd); });

    characters.AddCostume(1, 0, true, false); // a new character: 2 costumes owned
    characters.AddCostume(1, 2, true, false); // a costume of an owned one
    EXPECT_EQ(achievements[0]->GetSubAchievement(0)->ProgressCount(), 1);
    EXPECT_FALSE(achievements[1]->GetSubAchievement(0)->IsComplete()) << "2 costumes are not 4";
    EXPECT_EQ(Stored("CharacterList"),
              R"({"CharacterList":[{"ID":0,"CostumeList":[0]},{"ID":1,"CostumeList":[0,2]}]})");

    // The costumes owned are now (0,0), (1,0), (1,2) and (3,1), which meets the goal of 4 but not
    // 5. Each character report replaces the one before: adding 4 to the earlier 2 would give 6 and
    // complete both goals.
    characters.AddCostume(3, 1, true, true);
    EXPECT_TRUE(achievements[1]->GetSubAchievement(0)->IsComplete()) << "the new character brings the count to 4";
    EXPECT_FALSE(achievements[1]->GetSubAchievement(1)->IsComplete());
    // The fourth argument of AddCostume comes out as the last value of the event, true for (3, 1).
    EXPECT_EQ(raised, (std::vector<std::tuple<int32_t, int32_t, bool>>{{1, 0, false}, {1, 2, false}, {3, 1, true}}));
    EXPECT_EQ(cloudSave->saves, 3);

    // Not new: nothing stored, reported, saved or raised.
    const std::string before = Stored("CharacterList");
    // With the third argument false the costume is added in memory alone, so it is gone after the
    // restart below.
    characters.AddCostume(4, 0, false, false);
    EXPECT_TRUE(characters.HasCostume(4, 0));
    EXPECT_EQ(Stored("CharacterList"), before);
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(cloudSave->saves, 3);

    ToyInventory::Instance().AddToy(2, 1, true, false);
    EXPECT_EQ(Stored("ToyList"), R"({"ToyList":[{"ID":0,"CostumeList":[0]},{"ID":2,"CostumeList":[1]}]})");
    EXPECT_EQ(cloudSave->saves, 3) << "a toy asks for no cloud save";

    ClearOwnedLists();
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(1, 2));
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(3, 1));
    EXPECT_FALSE(CharacterInventory::Instance().HasCostume(4, 0));
    EXPECT_TRUE(ToyInventory::Instance().HasCostume(2, 1));
    EXPECT_FALSE(CharacterInventory::Event_OnObtainCostume.HasSubscribers()) << "the restart drops the subscribers";
}

TEST_F(OwnedListsTest, StarsKeepTheBestUpToThree)
{
    StarInventory& stars = StarInventory::Instance();
    struct Step {
        int32_t stage;
        int32_t earned;
        int32_t best;
    };
    // Stage 5 keeps its 2 when 1 is earned, and 7 is capped at 3. Stage 2 gets an entry with 0,
    // and -1 leaves it there.
    const Step steps[] = {{5, 2, 2}, {5, 1, 2}, {5, 7, 3}, {2, 0, 0}, {2, -1, 0}};
    for (const Step& s : steps) {
        stars.AddStar(s.stage, s.earned);
        EXPECT_EQ(stars.GetStarCount(s.stage), s.best) << s.stage << " " << s.earned;
    }
    // Entries stand in the order in which they were first added, 5 before 2, and not by stage
    // number.
    EXPECT_EQ(Stored("StarList"), R"({"StarList":[{"STAGE":5,"StarCount":3},{"STAGE":2,"StarCount":0}]})");
    StarInventory::DataClear();
    EXPECT_EQ(StarInventory::Instance().GetStarCount(5), 3);
}

TEST_F(OwnedListsTest, AnUnreadableListFallsBackToTheStartSetAndIsKeptAside)
{
    struct Case {
        const char* key;
        const char* text;
        const char* startSet;
    };
    // Some texts are not valid JSON, one of them for want of a closing brace; others parse but
    // have the wrong shape, such as a string ID, two slots instead of three or a missing field.
    // One bad value discards the whole list: costume 0 is not rescued from beside 99999999999,
    // which does not fit 32 bits.
    const Case cases[] = {
        {"CharacterList", "not json", kDefaultCharacters},
        {"CharacterList", R"({"Characters":[]})", kDefaultCharacters},
        {"CharacterList", R"({"CharacterList":[{"ID":"1","CostumeList":[0]}]})", kDefaultCharacters},
        {"CharacterList", R"({"CharacterList":[{"ID":1,"CostumeList":[0,99999999999]}]})", kDefaultCharacters},
        {"CharacterList", R"([1,2,3])", kDefaultCharacters},
        {"ToyList", R"({"ToyList":[{"ID":2}]})", kDefaultToys},
        {"ToyList", "", kDefaultToys},
        {"VehicleList", R"({"VehicleList":[{"ID":1,"optPList":[1,0],"optAList":[1,0,0]}]})", kDefaultVehicles},
        {"VehicleList", R"({"VehicleList":[{"ID":1,"optPList":[1,0,1.5],"optAList":[1,0,0]}]})", kDefaultVehicles},
        {"VehicleList", R"({"VehicleList":{"ID":1}})", kDefaultVehicles},
        {"StarList", R"({"StarList":[{"STAGE":1}]})", kDefaultStars},
        {"StarList", R"({"StarList":[{"STAGE":1,"StarCount":2}])", kDefaultStars},
    };
    for (const Case& c : cases) {
        // The order matters: drop the inventories, empty the store so that no older backup
        // remains, plant the text, open the log, and then build, which is when the text is judged.
        ClearOwnedLists();
        Store().DeleteAll();
        Store().SetString(c.key, c.text);
        LogCapture log;
        BuildOwnedLists();
        EXPECT_EQ(Stored(c.key), c.startSet) << c.key << " " << c.text;
        EXPECT_EQ(Stored(StoredTextBackup::BackupKey(c.key)), c.text) << c.key << " " << c.text;
        EXPECT_TRUE(log.Contains(c.key)) << c.text;
    }
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(0, 0));
    EXPECT_FALSE(CharacterInventory::Instance().HasCharacter(1));

    // Readable ones merge into the start set; out-of-range star counts are clamped.
    ClearOwnedLists();
    Store().DeleteAll();
    // Character 0 is not named here and is still owned afterwards, since the start set stays
    // underneath. The empty second entry for character 2 takes nothing away from the first.
    Store().SetString("CharacterList", R"({"CharacterList":[{"ID":2,"CostumeList":[1,0]}, {"ID":2,"CostumeList":[]}]})");
    // The 9 would be cut to 3, but the later 1 takes its place. Loading lets the last entry win,
    // unlike AddStar, which keeps the best.
    Store().SetString("StarList", R"({"StarList":[{"STAGE":1,"StarCount":9},{"STAGE":1,"StarCount":1}]})");
    BuildOwnedLists();
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(0, 0));
    EXPECT_TRUE(CharacterInventory::Instance().HasCostume(2, 1));
    EXPECT_EQ(StarInventory::Instance().GetStarCount(1), 1) << "a later entry of a stage replaces the earlier";
    EXPECT_FALSE(Store().HasKey(StoredTextBackup::BackupKey("CharacterList")));
}

// A stored list nested 100,000 deep (200 KB, under the size cap) is damage
// like any other: the inventories build from the start set and the next start
// reads the mended text. Run in a child, where a stack overflow fails only
// this test.
TEST_F(OwnedListsTest, ADeeplyNestedStoredListIsDamageNotACrash)
{
    // The brackets balance, so the text is well-formed JSON and its depth is what strains a
    // reader.
    const std::string nest = std::string(100000, '[') + std::string(100000, ']');
    for (const char* key : {"CharacterList", "ToyList", "VehicleList", "StarList"}) {
        // Names the list in a failure message, since four keys share one statement.
        SCOPED_TRACE(key);
        // The statement has to leave through std::exit, because EXPECT_EXIT fails when it simply
        // runs to its end. Code 0 needs a stored text under 1000 characters, against the 200,000
        // brackets planted, and a second build that owns costume 0 of character 0; otherwise the
        // child leaves with 3. No pattern is asked of its error output.
        EXPECT_EXIT(
            {
                ClearOwnedLists();
                Store().DeleteAll();
                Store().SetString(key, "{\"" + std::string(key) + "\":[" + nest + "]}");
                BuildOwnedLists();
                const bool mended = Stored(key).size() < 1000;
                ClearOwnedLists();
                BuildOwnedLists(); // the next start
                std::exit(mended && CharacterInventory::Instance().HasCostume(0, 0) ? 0 : 3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
