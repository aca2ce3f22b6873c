/*
 * Gives the progress tests a first-launch world: empty managers, an in-memory store, small item
 * and vehicle tables, a fixed clock and a seeded random generator. Fakes stand in for the calls
 * that leave the data layer, and they record what they were asked so that a test can read it back.
 * ProgressTest installs the clock and hooks as its members are built, then resets the managers and
 * loads the tables in its constructor body. Its destructor resets everything again while the fakes
 * are still installed. Tests add missions and achievements themselves through the load helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/progress/AchievementDataLoader.hpp"
#include "data/progress/AchievementDataManager.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/AchievementStringLoader.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/progress/MissionDataLoader.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSetDataLoader.hpp"
#include "data/progress/MissionStringLoader.hpp"
#include "data/progress/MissoinDataManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/hooks/IAchievementReport.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/hooks/IDeviceId.hpp"
#include "data/hooks/IRewardAdFront.hpp"
#include "data/hooks/IRunState.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/DateTime.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib::test {

struct FakeCloudSave final : ICloudSave {
    int saves = 0;
    void SaveDataIfOnSign() override { ++saves; }
};

struct FakeRunState final : IRunState {
    STATE state = STATE::LOBBY;
    STATE GetState() const override { return state; }
};

// Holds every ad request until the test says how it ended.
struct FakeAdFront final : IRewardAdFront {
    // Callbacks wait here in the order of their requests, and Finish answers the oldest first.
    std::vector<ON_REWARD_AD_RESULT> pending;
    // Gets one entry for each request and is not shortened by Finish, so it remains a full record
    // after the ads have ended.
    std::vector<bool> stopMusic;
    void ShowAdRewardVideo(ON_REWARD_AD_RESULT callBack, bool isSound) override
    {
        pending.push_back(std::move(callBack));
        stopMusic.push_back(isSound);
    }
    void Finish(eRewardAdResult result)
    {
        // The assertion returns from Finish only; the calling test is marked as failed but goes
        // on.
        ASSERT_FALSE(pending.empty());
        // The callback is moved out and its slot erased before it is called. It may ask for
        // another ad at once, and that push could otherwise reallocate the vector under the
        // running callback.
        ON_REWARD_AD_RESULT cb = std::move(pending.front());
        pending.erase(pending.begin());
        cb(result);
    }
};

struct FakeAchievementReport final : IAchievementReport {
    // Holds event, item and score of each report in call order, so a test can check repeats as
    // well as values.
    std::vector<std::tuple<int32_t, int32_t, int32_t>> calls;
    void UnlockAchievement(int32_t e, int32_t item, int32_t score) override { calls.emplace_back(e, item, score); }
};

struct FakeDeviceId final : IDeviceId {
    // Empty until a test sets it. ProgressTest neither holds nor installs this fake.
    std::string id;
    std::string GetSecureDeviceId() override { return id; }
};

// Every item the tests touch. Coins and keys are currencies; the head start
// and the double-score start are offered at the run start, and so is item
// 99, which ties with the double-score start in display order.
inline constexpr std::string_view kItemTable =
    "ID,StartingPointConsumeLimit,StartingPointDisplayOrder,Category,ConsumePlace\n"
    "PEANUT,,0,GAME_CASH,LOBBY\n"
    "COIN,,0,GAME_CASH,LOBBY\n"
    "S_MULTIPLY_SCORE,,0,STAT,\n"
    "T_USE_RIDE,,0,TICKET,IN_GAME\n"
    "T_RANDOM_BOX,,0,TICKET,LOBBY\n"
    "T_MEGA_HEAD_START,1,2,TICKET,GAME_START_UP\n"
    "T_2X_OBTAIN_START,1,1,TICKET,GAME_START_UP\n"
    "T_RIDE_TIME_BOOSTER,,0,TICKET,IN_GAME\n"
    "T_RIDE_COOLTIME_REDUCER,,0,TICKET,IN_GAME\n"
    "II_BOOSTER,,0,INSTANT_ITEM,IN_GAME\n"
    "U_BOOSTER,,0,UPGRADE,\n"
    "U_SHOES,,0,UPGRADE,\n"
    "U_VACUUM_CLEANER,,0,UPGRADE,\n"
    "U_CATBOX,,0,UPGRADE,\n"
    "U_2X_OBTAIN,,0,UPGRADE,\n"
    "WEEKLY_EVENT_ITEM,,0,WEEKLY_EVENT,\n"
    "COIN_2X_OBTAIN,,0,STAT,\n"
    "T_SUPER_RANDOM_BOX,,0,TICKET,LOBBY\n"
    "99,,1,TICKET,GAME_START_UP\n";

// Vehicle 1 jumps high; vehicle 0 has no skill.
inline constexpr std::string_view kVehicleTable =
    "VehicleID,Index,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,Skills,UIPostionY,UIScale\n"
    "0,0,ui0,game0,COIN,0,,0,1\n"
    "1,0,ui1,game1,PEANUT,30,SuperJump,0,1\n";

// A header without rows: loading it succeeds and gives no texts, which is enough for tests that
// never read a phrase.
inline constexpr std::string_view kPhraseHeader =
    "ID,Korean,English,Japanese,ChineseSimplified,ChineseTraditional,German,Italian,Spanish,French,Indonesian,"
    "Portuguese,Vietnamese,Turkish,Thai,Russian,Hindi\n";

// Drops every progress manager and the store, so each test starts as a
// first launch.
inline void ResetProgressState()
{
    Inventory::DataClear();
    CharacterInventory::DataClear();
    ToyInventory::DataClear();
    VehicleInventory::DataClear();
    StarInventory::DataClear();
    MyInfo::DataClear();
    UserTaskManager::DataClear();
    // These four singletons are destroyed, so a pointer or reference taken from one before the
    // reset must not be used after it.
    AchievementManager::DestroyInstance();
    MissionManager::DestroyInstance();
    DailyMissionDataManager::DestroyInstance();
    WeeklyEventManager::DestroyInstance();
    // The table holders from here on are emptied in place, and the same instances are filled again
    // by the next load.
    AchievementDataManager::Instance().ClearAchievementData();
    AchievementDataManager::Instance().ClearStringData();
    MissoinDataManager::Instance().ClearMissionSetData();
    MissoinDataManager::Instance().ClearMissionData();
    MissoinDataManager::Instance().ClearStringData();
    ItemDataManager::Instance().DataClear();
    VehicleDataManager::Instance().DataClear();
    PlayerPrefsManager::DestroyInstance();
    // The store is replaced last, so that nothing written while the managers above were being
    // dropped reaches the next test.
    KeyValueStore::ResetMainToMemory();
}

// A fresh store, the item and vehicle tables, fakes for every upward call,
// a fake clock (2024-03-13, a Wednesday, 12:00 UTC) and a seeded generator.
class ProgressTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so each fake exists before the
    // scoped object that installs it, and all of them are in place before the body touches a
    // manager.
    ProgressTest()
        : clock(std::make_shared<FakeClock>(DateTime(2024, 3, 13, 12, 0, 0, DateTimeKind::Utc).Ticks())),
          scopedClock(clock), cloudSave(std::make_shared<FakeCloudSave>()), runState(std::make_shared<FakeRunState>()),
          adFront(std::make_shared<FakeAdFront>()), report(std::make_shared<FakeAchievementReport>()),
          scopedCloud(cloudSave), scopedRun(runState), scopedAds(adFront), scopedReport(report)
    {
        Random::Install(std::make_shared<SeededRandom>(7));
        ResetProgressState();
        // EXPECT is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow. The tables come after the reset, which would empty them
        // again.
        EXPECT_TRUE(ItemDataManager::Instance().SetData(kItemTable));
        EXPECT_TRUE(VehicleDataManager::Instance().SetData(kVehicleTable));
    }
    ~ProgressTest() override
    {
        // The body of a destructor runs before the members go, so this reset still happens under
        // the fake clock and hooks. The generator is taken out after it.
        ResetProgressState();
        Random::Install(nullptr);
    }

    static KeyValueStore& Store() { return KeyValueStore::Main(); }
    // The marker tells a key that was never written from one stored as an empty string.
    static std::string Stored(std::string_view key) { return Store().GetString(key, "<absent>"); }
    static Inventory& Inv() { return Inventory::Instance(); }
    static UserTaskManager& Router() { return UserTaskManager::Instance(); }

    void SetUtc(int year, int month, int day, int hour, int minute = 0)
    {
        // Sets an absolute instant, so the clock can also go back; seconds are zero.
        clock->SetUtcNow(DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc).Ticks());
    }

    static void LoadMissions(std::string_view sets, std::string_view missions, std::string_view phrases = kPhraseHeader)
    {
        // Sets go in before the missions that name them by SetIndex. A failed ASSERT leaves this
        // helper only, and the calling test continues with whatever was loaded so far.
        ASSERT_TRUE(MissionSetDataLoader().SetData(sets));
        ASSERT_TRUE(MissionDataLoader().SetData(missions));
        ASSERT_TRUE(MissionStringLoader().SetData(phrases));
    }
    static void LoadAchievements(std::string_view rows, std::string_view phrases = kPhraseHeader)
    {
        ASSERT_TRUE(AchievementDataLoader().SetData(rows));
        ASSERT_TRUE(AchievementStringLoader().SetData(phrases));
    }

    // Keep each fake declared above its scoped hook: the order of these members decides the order
    // of construction, and its reverse the order of destruction.
    std::shared_ptr<FakeClock> clock;
    ScopedClock scopedClock;
    std::shared_ptr<FakeCloudSave> cloudSave;
    std::shared_ptr<FakeRunState> runState;
    std::shared_ptr<FakeAdFront> adFront;
    std::shared_ptr<FakeAchievementReport> report;
    ScopedHook<ICloudSave> scopedCloud;
    ScopedHook<IRunState> scopedRun;
    ScopedHook<IRewardAdFront> scopedAds;
    ScopedHook<IAchievementReport> scopedReport;
};

} // namespace zib::test
