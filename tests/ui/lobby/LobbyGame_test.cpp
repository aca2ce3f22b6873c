/*
 * Plays one long session through the whole game and then checks that it survives a restart. An
 * autopilot finishes a stage, the test spends coins on a mission, a costume and a wing, and
 * LobbyView::Read collects what the lobby shows afterwards. The key-value store is then copied
 * out, the first harness is destroyed, and a second one starts from that copy. The two views must
 * be equal, which ties the saved data to what the player sees.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/Mission.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSet.hpp"
#include "data/progress/MyInfo.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "run/autopilot/Autopilot.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "support/MainSceneHarness.hpp"
#include "support/ScreenTestHelpers.hpp"
#include "ui/lobby/LobbyCharacter.hpp"

using namespace zib;
using testsupport::MainSceneHarness;
using Names = std::vector<std::string>;
using ID = ITEM_PREDEFINED_ID;

namespace {

constexpr const char* kLobby = "LobbyUI/Lobby";

std::string At(const std::string& path) { return std::string(kLobby) + "/" + path; }

// Runs frame by frame until done() holds or the time is used up, and returns whether it held. With
// frames of 1/30 second, 240 seconds allow about 7200 turns.
bool Play(MainSceneHarness& h, autopilot::Autopilot& pilot, const std::function<bool()>& done,
          double seconds)
{
    const int limit = static_cast<int>(seconds / h.frameSeconds());
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        // The pilot acts before the frame, so its input takes effect in the frame that follows.
        pilot.BeforeFrame();
        h.Frames(1);
    }
    // Asked once more, since the last frame may have been the one that met the condition.
    return done();
}

// What a player sees of their progress in the lobby and its screens.
struct LobbyView {
    // Everything is kept as displayed text, so two views can be compared and printed without
    // knowing the types behind them.
    std::string coins, keys, catModel, selectedCostume, stage3Stars, nextStage, vehicleName, missionRow;

    // Walks through the stage, quest, character and vehicle pages, so it must start on the lobby's
    // main screen, and it returns there. It uses EXPECT throughout because ASSERT can't be used in
    // a function that returns a value.
    static LobbyView Read(MainSceneHarness& h)
    {
        LobbyView v;
        v.coins = *h.ui.PlainText(At("Main/TopBar/Coin/Value"));
        v.keys = *h.ui.PlainText(At("Main/TopBar/Key/Value"));
        auto* display = h.ui.Find(At("Main/Character"))->GetComponent<LobbyCharacter>();
        // A missing display or model gives an empty name, so the comparison fails with a readable
        // message instead of a crash.
        v.catModel = display && display->catModel() ? display->catModel()->name() : "";
        EXPECT_TRUE(h.ui.Click(At("Main/Stages")));
        h.Frames(2);
        int stars = 0;
        // Counts the lit stars: Star0 and Star1 shown with Star2 hidden gives "2".
        for (int i = 0; i < 3; ++i)
            stars += h.Shown(At("StageUI/Pages/Stages/List/Holder/Stage_3/Stars/Star" + std::to_string(i) + "/On"));
        v.stage3Stars = std::to_string(stars);
        v.nextStage = *h.ui.Sprite(At("StageUI/Pages/Stages/List/Holder/Stage_4"));
        EXPECT_TRUE(h.ui.Click(At("StageUI/TabBar/Quests")));
        v.missionRow = h.Shown(At("StageUI/Pages/Quests/Missions/Rows/Mission1/Clear")) ? "cleared" : "open";
        EXPECT_TRUE(h.ui.PressBack());
        EXPECT_TRUE(h.ui.Click(At("Main/Characters")));
        h.Frames(1);
        v.selectedCostume = *h.ui.PlainText(At("CharacterSetting/Pages/Characters/CostumeName"));
        EXPECT_TRUE(h.ui.Click(At("CharacterSetting/TabBar/Vehicles")));
        v.vehicleName = *h.ui.PlainText(At("CharacterSetting/Pages/Vehicles/Name"));
        EXPECT_TRUE(h.ui.PressBack());
        return v;
    }
    // Compares all members in turn, so a field added later takes part without a change here.
    bool operator==(const LobbyView&) const = default;
};

// Lets the test framework print both views when they differ.
std::ostream& operator<<(std::ostream& os, const LobbyView& v)
{
    return os << v.coins << "/" << v.keys << " cat " << v.catModel << " costume " << v.selectedCostume << " stars "
              << v.stage3Stars << " next " << v.nextStage << " wing " << v.vehicleName << " mission " << v.missionRow;
}

} // namespace

// A player's evening: the stage screen, stage 3 played to its end by the test player, home, a mission skipped
// with coins, a costume and a wing bought and put on; the stored values are what the player would expect, and
// a new process on the same store shows the same lobby.
TEST(LobbyGame, AStageAMissionSkipACostumeAndAWingThenTheSameLobbyAfterARestart)
{
    // Declared outside the block below, as are the view to compare with, so both outlive the first
    // harness.
    std::map<std::string, std::string, std::less<>> stored;
    LobbyView before;
    {
        MainSceneHarness h;
        // Progress is set so that the third stage can be chosen from the list.
        MyInfo::Instance().SetMyTopStage(2);
        ASSERT_TRUE(h.ui.Click(At("Main/Stages")));
        h.Frames(2);
        auto third = h.ui.Click(At("StageUI/Pages/Stages/List/Holder/Stage_3"));
        ASSERT_TRUE(third) << third;
        // Stage IDs count from 0 while the tiles count from 1, so Stage_3 has ID 2. The star count
        // further down uses the same ID.
        ASSERT_EQ(DynamicPlatform::Instance()->current_stageID_, 2);
        autopilot::Autopilot pilot(h.nodes.world);
        // The test player may still crash where a player might: then it pays keys to run on, as a player would.
        Inventory::Instance().AddItem(ID::PEANUT, 30);
        int continues = 0;
        while (true) {
            ASSERT_TRUE(Play(h, pilot, [&] { return h.Shown("GameUI/Result") || h.Shown("GameUI/Continue"); }, 240.0))
                << "the stage never ended";
            // Play stops at either screen; the result ends the loop, and anything else is the
            // offer to continue.
            if (h.Shown("GameUI/Result"))
                break;
            // Three continues are allowed and the fourth crash fails the test, which also keeps
            // the loop from running without end.
            ASSERT_LT(++continues, 4) << "the test player keeps crashing";
            h.Advance(0.7);
            auto pay = h.ui.Click("GameUI/Continue/Panel/Clock/SaveMe");
            ASSERT_TRUE(pay) << pay;
            h.Advance(3.5);
        }
        h.Advance(4.0);
        EXPECT_EQ(*h.ui.PlainText("GameUI/Result/State"), "Stage Clear!");
        ASSERT_TRUE(h.ui.Click("GameUI/Result/Buttons/Home/Button"));
        ASSERT_EQ(h.BackStack(), Names{"Lobby"});
        EXPECT_EQ(MyInfo::Instance().ClearTopStage(), 3);
        // However many stars the run earned, the stage screen shows them from now on.
        const int32_t stars = StarInventory::Instance().GetStarCount(2);

        // A mission skipped with coins.
        Inventory& inventory = Inventory::Instance();
        // Index 1 in the mission list is the row named Mission1 on the quest page.
        std::shared_ptr<Mission> coinMission = MissionManager::Instance().CurrentMissionSet()->MissionList()[1];
        ASSERT_EQ(coinMission->eSkipType(), Mission::SkipType::COIN);
        inventory.AddItem(ID::COIN, 20000);
        // Read after the coins are added and the stage is over, because the run may have earned
        // some too. The later checks work with differences from this balance.
        const int64_t coins = inventory.GetItemCount(ID::COIN);
        ASSERT_TRUE(h.ui.Click(At("Main/Quests")));
        auto skip = h.ui.Click(At("StageUI/Pages/Quests/Missions/Rows/Mission1/SkipPay"));
        ASSERT_TRUE(skip) << skip;
        EXPECT_TRUE(coinMission->IsComplete());
        EXPECT_EQ(inventory.GetItemCount(ID::COIN), coins - coinMission->SkipPrice());
        ASSERT_TRUE(h.ui.PressBack());

        // A costume and a wing, bought and put on.
        ASSERT_TRUE(h.ui.Click(At("Main/Characters")));
        // Leads to costume 1 of character 0, whose base costume the player already owns, so it can
        // be bought straight away.
        ASSERT_TRUE(h.ui.Toggle(At("CharacterSetting/Pages/Characters/Skins/Skin1")));
        ASSERT_TRUE(h.ui.Click(At("CharacterSetting/Pages/Characters/Buy")));
        EXPECT_TRUE(testsupport::CloseCurtainCall(h));
        EXPECT_EQ(MyInfo::Instance().CurrentCostumeID(), 1);
        ASSERT_TRUE(h.ui.Click(At("CharacterSetting/TabBar/Wings")));
        ASSERT_TRUE(h.ui.Toggle(At("CharacterSetting/Pages/Wings/WingList/Wing1")));
        ASSERT_TRUE(h.ui.Click(At("CharacterSetting/Pages/Wings/Buy")));
        EXPECT_TRUE(testsupport::CloseCurtainCall(h));
        EXPECT_EQ(MyInfo::Instance().CurrentVehicleID(), 1);
        ASSERT_TRUE(h.ui.PressBack());
        h.Frames(2);
        // The skip price, 3000 for the costume and 5000 for the wing are all that may be missing,
        // so no purchase was charged twice.
        EXPECT_EQ(inventory.GetItemCount(ID::COIN), coins - coinMission->SkipPrice() - 3000 - 5000);

        before = LobbyView::Read(h);
        EXPECT_EQ(before.catModel, "Cat_0_1_UI(Clone)");
        EXPECT_EQ(before.selectedCostume, "Pilot");
        // The view counts lit stars on the screen and the inventory gives the stored number; the
        // two must agree, whatever the run earned.
        EXPECT_EQ(before.stage3Stars, std::to_string(stars));
        EXPECT_EQ(before.nextStage, "Sprite/UI/Lobby/StageTileNext");
        EXPECT_EQ(before.missionRow, "cleared");

        // The store as a player's phone keeps it.
        PlayerPrefsManager::Instance().SaveAllForce();
        const engine::KeyValueStore& store = engine::KeyValueStore::Main();
        // Copied as text, key by key, since the first harness ends with this block.
        for (const auto& [key, value] : store.Values())
            stored[key] = store.GetString(key);
        EXPECT_TRUE(CharacterInventory::Instance().HasCostume(0, 1));
        EXPECT_TRUE(VehicleInventory::Instance().HasVehicle(1));
    }

    // A new process on the same store.
    MainSceneHarness::Options o;
    // The saved values go back in through the harness's afterReset step, while it is being built.
    // The lambda refers to the outer map, which outlives the second harness.
    o.afterReset = [&] {
        for (const auto& [key, value] : stored)
            engine::KeyValueStore::Main().SetString(key, value);
    };
    MainSceneHarness again(o);
    // The loaded values are checked before the screens, so a failure shows whether the data or its
    // display is at fault.
    EXPECT_EQ(MyInfo::Instance().ClearTopStage(), 3);
    EXPECT_EQ(MyInfo::Instance().CurrentCostumeID(), 1);
    EXPECT_EQ(MyInfo::Instance().CurrentVehicleID(), 1);
    EXPECT_EQ(LobbyView::Read(again), before);
}
