#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/services/CloudSnapshot.hpp"
#include "app/services/GameCenterManager.hpp"
#include "data/hooks/IAchievementReport.hpp"
#include "data/hooks/ICloudSave.hpp"
#include "data/hooks/ILeaderboard.hpp"
#include "data/hooks/IRunState.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/AchievementManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/LocalGameServices.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "support/TempDir.hpp"

using namespace engine;
using zib::GameCenterManager;
using zib::LocalDatas;

namespace {

constexpr const char* kKey = "TestKeyTestKeyTestKeyTestKey1234";
constexpr const char* kAccount = "Tester";

struct FakePresenter final : GameCenterManager::Presenter {
    int busyOpen = 0;
    int busyClose = 0;
    std::vector<std::string> notices;
    void OpenBusy() override { ++busyOpen; }
    void CloseBusy() override { ++busyClose; }
    void ShowNotice(std::string_view id) override { notices.emplace_back(id); }
};

struct FakeRunState final : zib::IRunState {
    STATE state = STATE::LOBBY;
    STATE GetState() const override { return state; }
};

class GameCenterTest : public ::testing::Test {
protected:
    GameCenterTest() : key(GameCenterManager::SNAPSHOT_KEY_SETTING, kKey), runHook(runState)
    {
        Paths::SetDataDir(data.path);
        KeyValueStore::Main().DeleteAll();
        LocalGameServices::Options options;
        options.root = data.path / "gameservices";
        options.account = kAccount;
        options.achievements = {"a_score", "a_costume", "a_ride", "a_upgrade", "a_award", "a_stage"};
        options.leaderboardId = "board";
        platform = &Services::Emplace<LocalGameServices>(options);
        ids.emplace("gamecenter.achievement_ids", "a_score,a_costume,a_ride,a_upgrade,a_award,a_stage");
        board.emplace("gamecenter.leaderboard_id", "board");
        GameCenterManager::SetPresenter(presenter);
        shared = GameObject::Create("SharedData")->AddComponent<zib::SharedData>();
        manager = GameObject::Create("GameCenterManager")->AddComponent<GameCenterManager>();
    }
    ~GameCenterTest() override
    {
        GameCenterManager::SetPresenter(nullptr);
        GameCenterManager::TakeSnapshotAwaitingRestart();
        KeyValueStore::Main().DeleteAll();
        Paths::SetDataDir({});
    }

    void Step(int frames = 1) { app.Step(frames); }

    // Runs until the result came; fails when it came inside the call or not within a few frames.
    std::optional<bool> Await(const std::function<void(GameCenterManager::ON_RESULT)>& call)
    {
        std::optional<bool> result;
        call([&result](bool ok) { result = ok; });
        EXPECT_FALSE(result) << "answered inside the call";
        for (int i = 0; i < 20 && !result; ++i)
            Step();
        return result;
    }
    std::optional<bool> Save() { return Await([&](auto cb) { manager->SaveAndLoadData(true, cb); }); }
    std::optional<bool> Load() { return Await([&](auto cb) { manager->SaveAndLoadData(false, cb); }); }
    bool SignIn()
    {
        return Await([&](auto cb) { manager->PlatformLogin(cb); }).value_or(false);
    }

    std::filesystem::path SnapshotFile() const
    {
        return *platform->SnapshotPath(kAccount, GameCenterManager::SNAPSHOT_NAME);
    }
    std::optional<std::string> SnapshotBytes() const { return ReadFileText(SnapshotFile(), 1 << 22); }

    ScopedServices services;
    Application app;
    testsupport::TempDir data{"gamecenter"};
    ScopedSetting key;
    std::optional<ScopedSetting> ids;
    std::optional<ScopedSetting> board;
    std::shared_ptr<FakeRunState> runState = std::make_shared<FakeRunState>();
    zib::ScopedHook<zib::IRunState> runHook;
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    LocalGameServices* platform = nullptr;
    zib::SharedData* shared = nullptr;
    GameCenterManager* manager = nullptr;
};

} // namespace

TEST_F(GameCenterTest, SignInStoresItsOutcomeAndEveryWaiterHearsIt)
{
    platform->SetInteractiveAnswer(false);
    EXPECT_FALSE(SignIn());
    EXPECT_EQ(KeyValueStore::Main().GetInt(GameCenterManager::LOGIN_TYPE_KEY, -1), 1);
    EXPECT_FALSE(manager->isSignedIn());

    platform->SetInteractiveAnswer(true, kAccount);
    // Two asks while the first is in flight: one sign-in at the platform, both callers answered once.
    std::vector<bool> answers;
    manager->PlatformLogin([&](bool ok) { answers.push_back(ok); });
    manager->PlatformLogin([&](bool ok) { answers.push_back(ok); });
    Step(3);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(KeyValueStore::Main().GetInt(GameCenterManager::LOGIN_TYPE_KEY, -1), 0);
    EXPECT_TRUE(manager->isSignedIn());
    EXPECT_TRUE(shared->isPlatformLogin);

    // Signing out only logs: the flag stays as it was.
    manager->PlatformLogout();
    Step(3);
    EXPECT_TRUE(manager->isSignedIn());
    EXPECT_FALSE(platform->LastSignedInAccount());
}

TEST_F(GameCenterTest, AchievementsUnlockOnlyWhenSignedInAndComplete)
{
    using E = zib::USERTASK_EVENT_TYPE;
    auto unlocked = [&] {
        std::vector<std::string> out;
        platform->LoadAchievements(true, [&](bool, const std::string&, const std::vector<AchievementInfo>& list) {
            for (const AchievementInfo& a : list)
                if (a.unlocked)
                    out.push_back(a.id);
        });
        Step(2);
        return out;
    };
    // Not signed in: nothing, whatever the score.
    manager->UnlockAchievement(static_cast<int32_t>(E::CLEAR_STAGE), 0, 100);
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(unlocked().empty());

    const struct { E type; int32_t item; int32_t score; const char* id; } cases[] = {
        {E::BUY, 23, 100, nullptr},           // the cat box's upgrade has no achievement
        {E::OBTAIN_AT_RUNNING, 4, 99, nullptr},
        {E::OBTAIN_AT_RUNNING, 5, 100, nullptr},
        {E::BUY, 21, 100, "a_upgrade"},
        {E::BUY, 6, 150, "a_ride"},
        {E::OBTAIN_AT_RUNNING, 4, 100, "a_score"},
        {E::OBTAIN_COSTUME, 17, 100, "a_costume"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        manager->UnlockAchievement(static_cast<int32_t>(c.type), c.item, c.score);
        if (c.id)
            expected.push_back(c.id);
        std::vector<std::string> now = unlocked();
        std::sort(now.begin(), now.end());
        std::vector<std::string> want = expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(now, want) << static_cast<int>(c.type) << "/" << c.item << " at " << c.score;
    }
    // An unlocked achievement asked again, as every frame of a run does, reaches the platform no more: the next
    // unlock call the platform sees is the stage achievement's, which takes the failure queued here.
    platform->FailNext(GameServicesOp::UnlockAchievement, "busy");
    for (int i = 0; i < 100; ++i)
        manager->UnlockAchievement(static_cast<int32_t>(E::OBTAIN_AT_RUNNING), 4, 100);
    manager->UnlockAchievement(static_cast<int32_t>(E::CLEAR_STAGE), 0, 100);
    Step(3);
    std::vector<std::string> after = unlocked();
    EXPECT_EQ(std::count(after.begin(), after.end(), "a_stage"), 0);
}

TEST_F(GameCenterTest, ApplyAchievmentsReportsTheLastTierOfEachAchievement)
{
    using E = zib::USERTASK_EVENT_TYPE;
    const int64_t tenCounts[] = {5, 10};
    const int64_t zeroGoal[] = {0};
    const int32_t rewards[] = {1, 1};
    std::vector<std::shared_ptr<zib::Achievement>> list{
        std::make_shared<zib::Achievement>(2, static_cast<int32_t>(E::BUY), std::nullopt, 0, 1, tenCounts, rewards),
        std::make_shared<zib::Achievement>(9, static_cast<int32_t>(E::CLEAR_STAGE), std::nullopt, 0, 1, tenCounts,
                                           rewards),
        std::make_shared<zib::Achievement>(3, static_cast<int32_t>(E::AWARD_HUNTER), std::nullopt, 0, 1, zeroGoal,
                                           rewards),
    };
    zib::AchievementManager::Instance().OnDataLoadComplete(list);
    // Seven of ten clears (70 %) and ten of ten upgrade purchases (item 20 by the achievement's index 2).
    list[0]->OnProgressEvent(static_cast<int32_t>(E::BUY), 20, 10);
    list[1]->OnProgressEvent(static_cast<int32_t>(E::CLEAR_STAGE), 0, 7);
    EXPECT_EQ(list[1]->LastTierPercent(), 70);
    EXPECT_EQ(list[2]->LastTierPercent(), 0) << "a goal of 0 gives 0, not a division by zero";

    // Opening the screen before signing in reports them once signed in.
    ASSERT_TRUE(platform->LastSignedInAccount() == std::nullopt);
    manager->ShowAchievementUI();
    Step(8);
    std::vector<std::string> got;
    platform->LoadAchievements(true, [&](bool, const std::string&, const std::vector<AchievementInfo>& all) {
        for (const AchievementInfo& a : all)
            if (a.unlocked)
                got.push_back(a.id);
    });
    Step(2);
    EXPECT_EQ(got, std::vector<std::string>{"a_upgrade"});
    EXPECT_EQ(platform->ScreensShown(), 1);
    EXPECT_TRUE(presenter->notices.empty());
    zib::AchievementManager::DestroyInstance();
}

TEST_F(GameCenterTest, ScreensThatCannotOpenTellThePlayer)
{
    ASSERT_TRUE(SignIn());
    platform->FailNext(GameServicesOp::LoadAchievements, "offline");
    LogCapture log;
    manager->ShowAchievementUI();
    Step(4);
    EXPECT_EQ(presenter->notices, std::vector<std::string>{"NOTIFY_CLOUD_LOAD_FAIL"});
    EXPECT_EQ(log.Count("Failed to Get Achievements Meatadatas offline"), 1);

    platform->FailNext(GameServicesOp::ShowScreen, "no screen");
    manager->ShowLeaderboardUI();
    Step(6);
    EXPECT_EQ(log.Count("Failed to Get leaderboards Intent no screen"), 1);
    EXPECT_EQ(presenter->notices.size(), 1u) << "the list loaded; only the screen failed";
    EXPECT_EQ(platform->ScreensShown(), 0);
}

TEST_F(GameCenterTest, TheTopScoreIsClampedTo32Bits)
{
    ASSERT_TRUE(SignIn());
    manager->ReportScore(int64_t{5'000'000'000});
    Step(3);
    std::optional<int64_t> best;
    platform->LoadLeaderboards(true, [&](bool, const std::string&, const std::vector<LeaderboardInfo>& list) {
        best = list.at(0).bestScore;
    });
    Step(2);
    EXPECT_EQ(best, int64_t{2147483647});
}

TEST_F(GameCenterTest, SaveThenLoadRestoresTheTableAndMarksTheRestart)
{
    shared->SetLocalData("Coin", int32_t{120});
    shared->SetLocalData("UserID", std::string("a1b2c3d4e5f6"));
    // A load before any save: the snapshot is missing, and loading does not create it.
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(Load(), false);
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile()));

    EXPECT_EQ(Save(), true);
    std::vector<uint8_t> expected = zib::CloudSnapshot::Encode(kKey, shared->localDatas());
    EXPECT_EQ(SnapshotBytes(), std::string(expected.begin(), expected.end())) << "exactly the snapshot text";

    shared->SetLocalData("Coin", int32_t{5});
    EXPECT_FALSE(GameCenterManager::TakeSnapshotAwaitingRestart());
    EXPECT_EQ(Load(), true);
    EXPECT_TRUE(shared->isCloudLoad());
    EXPECT_EQ(shared->localDatas().at("Coin"), zib::LocalDataValue(int64_t{120}));
    EXPECT_TRUE(GameCenterManager::TakeSnapshotAwaitingRestart());
    EXPECT_FALSE(GameCenterManager::TakeSnapshotAwaitingRestart()) << "taken once";
}

// Every way a cloud save or load fails reports false once, and a failed load leaves the table as it was.
TEST_F(GameCenterTest, EveryFailurePathReportsFalseAndKeepsTheTable)
{
    shared->SetLocalData("Coin", int32_t{120});
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Save(), true);
    const std::string written = *SnapshotBytes();
    shared->SetLocalData("Coin", int32_t{7});

    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool isSave;
    };
    const Case cases[] = {
        {"open fails", [&] { platform->FailNext(GameServicesOp::OpenSnapshot, "busy"); }, false},
        {"read fails", [&] { platform->FailNext(GameServicesOp::ReadSnapshot, "gone"); }, false},
        {"commit fails", [&] { platform->FailNext(GameServicesOp::CommitSnapshot, "full"); }, true},
        {"another key", [&] { Settings::Set(GameCenterManager::SNAPSHOT_KEY_SETTING,
                                            "AnotherKeyAnotherKeyAnotherKey12"); }, false},
        {"garbage", [&] { ASSERT_TRUE(WriteFileAtomic(SnapshotFile(), std::string_view("%%%"))); }, false},
        {"no key", [&] { Settings::Set(GameCenterManager::SNAPSHOT_KEY_SETTING, ""); }, false},
        {"a short key", [&] { Settings::Set(GameCenterManager::SNAPSHOT_KEY_SETTING, "abc"); }, true},
        {"a key outside the alphabet", [&] { Settings::Set(GameCenterManager::SNAPSHOT_KEY_SETTING,
                                                           "TestKeyTestKeyTestKeyTestKey12%4"); }, true},
    };
    for (const Case& c : cases) {
        Settings::Set(GameCenterManager::SNAPSHOT_KEY_SETTING, kKey);
        ASSERT_TRUE(WriteFileAtomic(SnapshotFile(), std::string_view(written)));
        c.arrange();
        EXPECT_EQ(c.isSave ? Save() : Load(), false) << c.name;
        EXPECT_EQ(shared->localDatas().at("Coin"), zib::LocalDataValue(int32_t{7})) << c.name;
        EXPECT_FALSE(shared->isCloudLoad()) << c.name;
        EXPECT_FALSE(GameCenterManager::TakeSnapshotAwaitingRestart()) << c.name;
    }
    Settings::Set(GameCenterManager::SNAPSHOT_KEY_SETTING, kKey);
    // The sign-in the request needs is refused.
    shared->isPlatformLogin = false;
    platform->SetInteractiveAnswer(false);
    EXPECT_EQ(Load(), false);
}

TEST_F(GameCenterTest, TheKeyIsCheckedAtStartUpAndNeverLogged)
{
    const char* secret = "SecretKeySecretKeySecretKey12345";
    for (const char* value : {"", "short", secret}) {
        ScopedSetting k(GameCenterManager::SNAPSHOT_KEY_SETTING, value);
        LogCapture log;
        // The check runs when a manager wakes: put a fresh one in the first one's place.
        engine::Destroy(manager->gameObject());
        Step();
        manager = GameObject::Create("GameCenterManager")->AddComponent<GameCenterManager>();
        EXPECT_EQ(GameCenterManager::Instance(), manager);
        EXPECT_EQ(log.Count("cloud save is off"), value == secret ? 0 : 1) << value;
        ASSERT_TRUE(SignIn());
        shared->SetLocalData("UserID", std::string("a1b2c3d4e5f6"));
        Save();
        Load();
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("a1b2c3d4e5f6"), std::string::npos) << line.text;
        }
    }
}

// An automatic save asked while the player's load waits must not turn it into a save: the load still reads the
// cloud's snapshot and the cloud keeps it.
TEST_F(GameCenterTest, AnAutomaticSaveNeverTurnsAPendingLoadIntoASave)
{
    shared->SetLocalData("Coin", int32_t{120});
    ASSERT_TRUE(SignIn());
    ASSERT_EQ(Save(), true);
    const std::string cloud = *SnapshotBytes();
    shared->SetLocalData("Coin", int32_t{3});

    LogCapture log;
    std::optional<bool> loaded;
    manager->SaveAndLoadData(false, [&](bool ok) { loaded = ok; });
    manager->SaveDataIfOnSign();
    zib::ICloudSave::RequestSaveIfOnSign();
    for (int i = 0; i < 20 && !loaded; ++i) {
        Step();
        manager->SaveDataIfOnSign();
    }
    EXPECT_EQ(loaded, true);
    EXPECT_GE(log.Count("an automatic cloud save is skipped"), 2);
    Step(10);
    EXPECT_EQ(SnapshotBytes(), cloud);
    EXPECT_EQ(shared->localDatas().at("Coin"), zib::LocalDataValue(int64_t{120}));
}

TEST_F(GameCenterTest, AutomaticSavesNeedARememberedAccountAndShowBusyOnlyInTheLobby)
{
    zib::GameCenterManager::InstallHooks();
    shared->SetLocalData("Coin", int32_t{1});
    // No sign-in yet: nothing reaches the platform.
    zib::ICloudSave::RequestSaveIfOnSign();
    Step(5);
    EXPECT_FALSE(std::filesystem::exists(SnapshotFile()));
    EXPECT_EQ(presenter->busyOpen, 0);

    ASSERT_TRUE(SignIn());
    runState->state = zib::IRunState::STATE::LOBBY;
    zib::ICloudSave::RequestSaveIfOnSign();
    EXPECT_EQ(presenter->busyOpen, 1);
    EXPECT_EQ(presenter->busyClose, 0);
    Step(5);
    EXPECT_EQ(presenter->busyClose, 1) << "closed once the commit answered";
    EXPECT_TRUE(std::filesystem::exists(SnapshotFile()));

    runState->state = zib::IRunState::STATE::PLAYING;
    shared->SetLocalData("Coin", int32_t{2});
    zib::ICloudSave::RequestSaveIfOnSign();
    Step(5);
    EXPECT_EQ(presenter->busyOpen, 1) << "a run is not interrupted";
    shared->SetLocalData("Coin", int32_t{99});
    EXPECT_EQ(Load(), true);
    EXPECT_EQ(shared->localDatas().at("Coin"), zib::LocalDataValue(int64_t{2}));

    // The data layer's other hooks reach the manager too.
    zib::Hook<zib::ILeaderboard>::Get()->ReportScore(42);
    Step(3);
    std::optional<int64_t> best;
    platform->LoadLeaderboards(true, [&](bool, const std::string&, const std::vector<LeaderboardInfo>& list) {
        best = list.at(0).bestScore;
    });
    Step(2);
    EXPECT_EQ(best, 42);
    zib::Hook<zib::ICloudSave>::Reset();
    zib::Hook<zib::IAchievementReport>::Reset();
    zib::Hook<zib::ILeaderboard>::Reset();
}

TEST_F(GameCenterTest, AResultNeverReachesADestroyedManagerAndASecondManagerStepsAside)
{
    auto* second = GameObject::Create("GameCenterManager2")->AddComponent<GameCenterManager>();
    (void)second;
    Step();
    EXPECT_EQ(GameCenterManager::Instance(), manager);
    EXPECT_EQ(GameObject::Find("GameCenterManager2"), nullptr) << "a later one destroys its object";

    ASSERT_TRUE(SignIn());
    bool heard = false;
    manager->SaveAndLoadData(true, [&](bool) { heard = true; });
    engine::Destroy(manager->gameObject());
    Step(10);
    EXPECT_FALSE(heard);
    EXPECT_EQ(GameCenterManager::Instance(), nullptr);
}

// A callback may ask again at once: the second request runs after the first, and each caller hears once.
TEST_F(GameCenterTest, ACallbackMayAskAgain)
{
    shared->SetLocalData("Coin", int32_t{4});
    ASSERT_TRUE(SignIn());
    std::vector<std::string> heard;
    manager->SaveAndLoadData(true, [&](bool ok) {
        heard.push_back(ok ? "saved" : "save failed");
        manager->SaveAndLoadData(false, [&](bool loaded) { heard.push_back(loaded ? "loaded" : "load failed"); });
    });
    Step(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"saved", "loaded"}));
    // A sign-in waiter that asks for another sign-in gets its own.
    shared->isPlatformLogin = false;
    int signIns = 0;
    manager->PlatformLogin([&](bool) {
        ++signIns;
        manager->PlatformLogin([&](bool) { ++signIns; });
    });
    Step(6);
    EXPECT_EQ(signIns, 2);
}
