/*
 * Sets up the world the data tests run in: a player without progress, known tables, a clock that
 * stands still and recording fakes behind the game's hooks. The managers are singletons, so
 * FreshPlayer clears them and the store both before and after each test, and Relaunch clears the
 * managers but keeps the store, to show what survives a restart. ProgressProbe listens to progress
 * events by loading achievements of its own and reading their counters.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/progress/AchievementManager.hpp"
#include "data/content/CostumeDataManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/store/EarnCoinManager.hpp"
#include "data/content/EtcConfigManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/content/InstantItemDurationDataManager.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/store/MysteryBoxDataManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/store/ProductDataManager.hpp"
#include "data/content/ToyDataManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/UserTaskTypes.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/hooks/ILeaderboard.hpp"
#include "data/hooks/ITrackInfo.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/store/StoreTables.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace storetest {

// A test changes the stage or the mode through the fixture's track pointer, and code that asks the
// hook sees the new value.
struct FakeTrack final : zib::ITrackInfo {
    int32_t stage = 0;
    bool challenge = false;
    int32_t StageNumber() const override { return stage; }
    bool IsChallengeMode() const override { return challenge; }
};

struct FakeLeaderboard final : zib::ILeaderboard {
    std::vector<int64_t> reports;
    void ReportScore(int64_t score) override { reports.push_back(score); }
};

struct FakeAnalytics final : zib::IAnalyticsEvent {
    std::vector<std::string> events;
    // Stores a string of its own, since the view may not outlive the call.
    void Evnet(std::string_view name) override { events.emplace_back(name); }
};

// Counts the requests only; nothing is saved anywhere.
struct FakeCloudSave final : zib::ICloudSave {
    int saves = 0;
    void SaveDataIfOnSign() override { ++saves; }
};

// Tests count on the exact ids and prices in these tables, so add rows rather than change existing
// ones. The costumes cover all three payment types, and costume 0 of character 0 costs nothing.
inline constexpr std::string_view kCostumeTable =
    "CharacterID,CostumeID,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
    "0,0,Cat_0_0_UI,Cat_0_0,COIN,0,0\n"
    "0,1,Cat_0_1_UI,Cat_0_1,COIN,3000,1\n"
    "1,0,Cat_1_0_UI,Cat_1_0,PEANUT,30,0\n"
    "1,1,Cat_1_1_UI,Cat_1_1,COIN,2000,1\n"
    "1,2,Cat_1_2_UI,Cat_1_2,CASH,10,0\n";
inline constexpr std::string_view kToyTable =
    "CharacterID,CostumeID,PrefabGameModelFile,PaymentType,Price,NeedBaseCostume\n"
    "0,0,Toy_0_0,COIN,0,0\n"
    "0,1,Toy_0_1,PEANUT,15,1\n"
    "1,0,Toy_1_0,COIN,800,0\n"
    "1,1,Toy_1_1,COIN,900,1\n";
// Vehicle 2 is the only row with SuperJump and vehicle 0 has no skill. The tests on blocked shoes
// need both facts.
inline constexpr std::string_view kVehicleTable =
    "VehicleID,Index,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,Skills,UIPostionY,UIScale\n"
    "0,0,Wing_0_UI,Wing_0,COIN,0,,0.0,1.0\n"
    "1,1,Wing_1_UI,Wing_1,COIN,5000,StarTrail,0.0,1.0\n"
    "2,2,Wing_2_UI,Wing_2,PEANUT,20,SuperJump,0.0,1.0\n"
    "3,3,Wing_3_UI,Wing_3,CASH,1,,0.0,1.0\n";
// Durations: 10 s plus the item's place among the five, plus a second per level.
inline std::string DurationTable()
{
    std::string text = "ID,Upgrade,Duration\n";
    // Five items with seven levels each make 35 rows. Item 17 at level 3, for example, gets 10 + 2
    // + 3 and is written as 15.0.
    for (int32_t item = 15; item < 20; ++item)
        for (int32_t level = 0; level <= 6; ++level)
            text += engine::StrCat(item, ",", level, ",", 10 + (item - 15) + level, ".0\n");
    return text;
}

// A first launch as far as progress goes: an empty memory store, fresh
// managers, the store's tables, a fixed clock and fakes for every hook. The
// managers are cleared again afterwards, so tests do not see each other.
class FreshPlayer : public ::testing::Test {
protected:
    FreshPlayer()
        : clock(std::make_shared<engine::FakeClock>()), scopedClock(clock), trackHook(track),
          leaderboardHook(leaderboard), analyticsHook(analytics), cloudHook(cloud)
    {
        // A Wednesday at noon in UTC, hours away from any change of day or week on that clock.
        // Time moves only when a test moves it.
        clock->SetUtcNow(engine::DateTime(2024, 3, 13, 12, 0, 0, engine::DateTimeKind::Utc).Ticks());
        // The store is emptied first, so a manager that is built from here on finds no progress
        // from an earlier test.
        engine::KeyValueStore::ResetMainToMemory();
        ClearManagers();
        zib::PlayerPrefsManager::DestroyInstance();
        ClearTables();
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor. A table that fails to load is reported, and the test body still
        // runs.
        EXPECT_TRUE(zib::ItemDataManager::Instance().SetData(kItemTable).ok());
        EXPECT_TRUE(zib::InstantItemDurationDataManager::Instance().SetData(DurationTable()).ok());
        EXPECT_TRUE(zib::CostumeDataManager::Instance().SetData(kCostumeTable).ok());
        EXPECT_TRUE(zib::ToyDataManager::Instance().SetData(kToyTable).ok());
        EXPECT_TRUE(zib::VehicleDataManager::Instance().SetData(kVehicleTable).ok());
        SetContinuePrices(1, 2);
    }
    ~FreshPlayer() override
    {
        // The body of the destructor runs before the members are destroyed, so the fake clock and
        // the hooks are still in place while the managers are dropped.
        ClearManagers();
        ClearTables();
        zib::PlayerPrefsManager::DestroyInstance();
        engine::KeyValueStore::ResetMainToMemory();
    }

    // The first continue costs first, and each later one costs more on top of the one before: 1
    // and 2 give 1, 3, 5. The config holds its values as text, hence the conversion. A test can
    // call this to set prices of its own.
    static void SetContinuePrices(int first, int more)
    {
        std::vector<zib::EtcConfigData> rows(2);
        rows[0].Key = "Game_Countinue_First";
        rows[0].Value = engine::StrCat(first);
        rows[1].Key = "Game_Countinue_More";
        rows[1].Value = engine::StrCat(more);
        zib::EtcConfigManager::Instance().SetConfigData(std::move(rows));
    }

    // What the restart drops, in its order, and the managers that live for
    // the process (dropped here so each test starts fresh).
    static void ClearManagers()
    {
        // The constructor, the destructor and Relaunch all do this before they destroy
        // PlayerPrefsManager; a new caller should keep that order. A new manager that holds player
        // state belongs in this list, or its state leaks into the next test.
        zib::GameDataManager::DataClear();
        zib::UserTaskManager::DataClear();
        zib::Inventory::DataClear();
        zib::CharacterInventory::DataClear();
        zib::ToyInventory::DataClear();
        zib::VehicleInventory::DataClear();
        zib::StarInventory::DataClear();
        zib::MyInfo::DataClear();
        zib::WeeklyEventManager::DestroyInstance();
        zib::AchievementManager::DestroyInstance();
        zib::MissionManager::DestroyInstance();
        zib::DailyMissionDataManager::DestroyInstance();
        zib::MysteryBoxManager::DestroyInstance();
        zib::EarnCoinManager::DestroyInstance();
    }
    static void ClearTables()
    {
        zib::ItemDataManager::Instance().DataClear();
        zib::InstantItemDurationDataManager::Instance().DataClear();
        zib::CostumeDataManager::Instance().DataClear();
        zib::ToyDataManager::Instance().DataClear();
        zib::VehicleDataManager::Instance().DataClear();
        // The constructor loads no products and no box tables, but a test may have done so, which
        // is why they are cleared as well.
        zib::ProductDataManager::Instance().DataClear();
        zib::EtcConfigManager::Instance().DataClear();
        // Box tables are held per box id, so each box is cleared by its own.
        for (auto box : {zib::ITEM_PREDEFINED_ID::T_RANDOM_BOX, zib::ITEM_PREDEFINED_ID::T_SUPER_RANDOM_BOX})
            zib::MysteryBoxDataManager::Instance().DataClear(static_cast<int32_t>(box));
    }
    // The process ends and starts again over the same store: every manager
    // is rebuilt from what was written.
    static void Relaunch()
    {
        // Must come first: what is still waiting to be written has to reach the store before the
        // managers that hold it are gone. Tables, clock and hooks stay as they are.
        zib::PlayerPrefsManager::Instance().SaveAllForce();
        ClearManagers();
        zib::PlayerPrefsManager::DestroyInstance();
    }

    static zib::Inventory& Bag() { return zib::Inventory::Instance(); }
    static int64_t Count(zib::ITEM_PREDEFINED_ID id) { return Bag().GetItemCount(id); }

    // Members are built in the order of these declarations: the clock before the scope that
    // installs it, and the four fakes before the hooks that take them, although the constructor's
    // list does not name the fakes. Destruction goes the other way, so the hooks are gone before
    // the fixture lets go of the fakes. Do not reorder them.
    std::shared_ptr<engine::FakeClock> clock;
    engine::ScopedClock scopedClock;
    std::shared_ptr<FakeTrack> track = std::make_shared<FakeTrack>();
    std::shared_ptr<FakeLeaderboard> leaderboard = std::make_shared<FakeLeaderboard>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeCloudSave> cloud = std::make_shared<FakeCloudSave>();
    zib::ScopedHook<zib::ITrackInfo> trackHook;
    zib::ScopedHook<zib::ILeaderboard> leaderboardHook;
    zib::ScopedHook<zib::IAnalyticsEvent> analyticsHook;
    zib::ScopedHook<zib::ICloudSave> cloudHook;
};

// Counts the progress events the router delivers, one counter per (event
// type, item): achievements with unreachable goals stand in for the game's.
class ProgressProbe {
public:
    struct Watch {
        zib::USERTASK_EVENT_TYPE type;
        std::optional<int32_t> item; // none: any item
    };

    // Watch i becomes achievement i, so the place in the list is also the index for reading it.
    // The counters live in AchievementManager, so a probe does not carry over a Relaunch, which
    // destroys that manager; make a new one afterwards.
    explicit ProgressProbe(std::vector<Watch> watches) : m_watches(std::move(watches))
    {
        std::vector<std::shared_ptr<zib::Achievement>> list;
        // A goal of 2^60 is never met by a test, so the count just keeps growing and no reward
        // comes in between.
        const int64_t goals[] = {int64_t{1} << 60};
        const int32_t rewards[] = {0};
        for (size_t i = 0; i < m_watches.size(); ++i) {
            // Left empty when the watch names no item, which makes the achievement count events
            // for any item.
            std::optional<std::set<int32_t>> targets;
            if (m_watches[i].item)
                targets = std::set<int32_t>{*m_watches[i].item};
            list.push_back(std::make_shared<zib::Achievement>(static_cast<int32_t>(i),
                                                              static_cast<int32_t>(m_watches[i].type), targets, 0, 1,
                                                              goals, rewards));
        }
        zib::AchievementManager::Instance().OnDataLoadComplete(list);
    }

    // The sum of the counts delivered for watch i.
    int64_t operator[](size_t i) const
    {
        return zib::AchievementManager::Instance().AllAchievementList().at(i)->GetSubAchievement(0)->ProgressCount();
    }

private:
    std::vector<Watch> m_watches;
};

// constexpr, so that tests can build compile-time constants from the enum.
inline constexpr int32_t Id(zib::ITEM_PREDEFINED_ID id) { return static_cast<int32_t>(id); }

} // namespace storetest
