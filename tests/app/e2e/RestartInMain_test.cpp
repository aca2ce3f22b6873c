#include "LobbyGameFixture.hpp"


#include <map>

#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/item/VehicleInventory.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/run/RunningData.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/resources/ResourceManager.hpp"
#include "ui/ingame/Countdown.hpp"

using namespace engine;
using namespace startuptest;

namespace {

// What the running game holds: every live object and component by its place in the tree, the subscribers of
// every event that outlives a restart, and the item listeners. A restart that held something twice shows up
// as a count that grew.
struct Census {
    std::map<std::string, int> counts;

    void Add(const std::string& what, long n) { counts[what] += static_cast<int>(n); }

    void Walk(Transform* t, const std::string& scene)
    {
        GameObject* go = t->gameObject();
        if (go->IsDestroyed())
            return;
        // By name, not by place: which track pieces are out and which wait in their pool is the draw's.
        std::string name = go->name();
        if (const size_t clone = name.find("(Clone)"); clone != std::string::npos)
            name.erase(clone);
        Add("object " + scene + " " + name, 1);
        for (const auto& c : go->components())
            if (c && !c->IsDestroyed())
                Add("component " + scene + " " + name + " " + typeid(*c).name(), 1);
        for (int i = 0; i < t->childCount(); ++i)
            Walk(t->GetChild(i), scene);
    }

    static Census Take()
    {
        Census c;
        for (Scene* scene : Runtime::Current().LoadedScenes())
            for (const auto& root : scene->roots())
                if (!root->IsDestroyed())
                    c.Walk(root->transform(), scene->name());
        c.Add("event sceneLoaded", SceneManager::sceneLoaded().SubscriberCount());
        c.Add("event quitting", Application::Current()->quitting().SubscriberCount());
        c.Add("event OnStartRunning", zib::GameUIEvents::OnStartRunning().SubscriberCount());
        c.Add("event OnPauseRunning", zib::GameUIEvents::OnPauseRunning().SubscriberCount());
        c.Add("event OnResumeRunning", zib::GameUIEvents::OnResumeRunning().SubscriberCount());
        c.Add("event OnContinueRunning", zib::GameUIEvents::OnContinueRunning().SubscriberCount());
        c.Add("event OnFinishRunning", zib::GameUIEvents::OnFinishRunning().SubscriberCount());
        c.Add("event OnExpireRunningItem", zib::GameUIEvents::OnExpireRunningItem().SubscriberCount());
        c.Add("event OnStartLobby", zib::GameUIEvents::OnStartLobby().SubscriberCount());
        c.Add("event Event_OnLobbyMainShow", zib::GameUIEvents::Event_OnLobbyMainShow().SubscriberCount());
        c.Add("event Event_OnLobbyMainHide", zib::GameUIEvents::Event_OnLobbyMainHide().SubscriberCount());
        c.Add("event OnStartCountdown", zib::Countdown::OnStartCountdown.SubscriberCount());
        c.Add("event OnFinishCountdown", zib::Countdown::OnFinishCountdown.SubscriberCount());
        c.Add("event OnChangeCoin", zib::GameDataManager::OnChangeCoin.SubscriberCount());
        c.Add("event OnChangeScore", zib::GameDataManager::OnChangeScore.SubscriberCount());
        c.Add("event OnChangeScoreMultiplier", zib::GameDataManager::OnChangeScoreMultiplier.SubscriberCount());
        c.Add("event OnObtainRunningItem_NeedTimeoutGauge",
              zib::GameDataManager::OnObtainRunningItem_NeedTimeoutGauge.SubscriberCount());
        c.Add("event OnCancelRunningItem", zib::GameDataManager::OnCancelRunningItem.SubscriberCount());
        c.Add("event Event_OnRunningItemBlock", zib::RunningData::Event_OnRunningItemBlock.SubscriberCount());
        c.Add("event Event_OnObtainCostume", zib::CharacterInventory::Event_OnObtainCostume.SubscriberCount());
        c.Add("event Event_OnLoseCostume", zib::CharacterInventory::Event_OnLoseCostume.SubscriberCount());
        c.Add("event Event_OnObtainWing", zib::VehicleInventory::Event_OnObtainWing.SubscriberCount());
        c.Add("event OnObtainOneLetter", zib::DailyMissionDataManager::OnObtainOneLetter.SubscriberCount());
        c.Add("event OnCompleteDailyMission", zib::DailyMissionDataManager::OnCompleteDailyMission.SubscriberCount());
        c.Add("event OnChangeDailyMission", zib::DailyMissionDataManager::OnChangeDailyMission.SubscriberCount());
        c.Add("event Event_OnObtainWeeklyEventItem",
              zib::WeeklyEventManager::Event_OnObtainWeeklyEventItem.SubscriberCount());
        c.Add("event Event_OnChangeWeeklyEventWeekNumber",
              zib::WeeklyEventManager::Event_OnChangeWeeklyEventWeekNumber.SubscriberCount());
        c.Add("event Event_OnRaiseWeeklyEvent", zib::WeeklyEventManager::Event_OnRaiseWeeklyEvent.SubscriberCount());
        c.Add("event OnWeeklyEventComplete", zib::WeeklyEventManager::Instance().OnWeeklyEventComplete.SubscriberCount());
        zib::MissionManager& missions = zib::MissionManager::Instance();
        c.Add("event OnMissionProgress", missions.OnMissionProgress.SubscriberCount());
        c.Add("event OnMissionComplete", missions.OnMissionComplete.SubscriberCount());
        c.Add("event OnMissionSetComplete", missions.OnMissionSetComplete.SubscriberCount());
        c.Add("event OnNewMissionSet", missions.OnNewMissionSet.SubscriberCount());
        c.Add("event OnSubAchievementComplete",
              zib::AchievementManager::Instance().OnSubAchievementComplete.SubscriberCount());
        c.Add("event OnLanguageChanged", zib::LocalizationManager::Instance().OnLanguageChanged.SubscriberCount());
        zib::ResourceManager& resources = zib::ResourceManager::Instance();
        c.Add("event OnUIStartUsingCharacterModels", resources.OnUIStartUsingCharacterModels.SubscriberCount());
        c.Add("event OnUIEndUsingCharacterModels", resources.OnUIEndUsingCharacterModels.SubscriberCount());
        if (zib::ResourcePreLoader* preloader = zib::ResourcePreLoader::Instance())
            c.Add("event OnCompleteLoadEvent", preloader->OnCompleteLoadEvent.SubscriberCount());
        zib::InventoryEventManager& items = zib::Inventory::Instance().EventManager();
        for (int32_t id = 0; id < 30; ++id)
            for (auto type : {zib::InventoryEventType::ADD, zib::InventoryEventType::CONSUME})
                c.Add("item listeners " + std::to_string(id) + (type == zib::InventoryEventType::ADD ? " add" : " consume"),
                      static_cast<long>(items.ListenerCount(type, id)));
        return c;
    }

    // The entries that differ, as "what: before -> after".
    static std::vector<std::string> Differences(const Census& before, const Census& after)
    {
        std::vector<std::string> out;
        std::map<std::string, std::pair<int, int>> both;
        for (const auto& [k, v] : before.counts)
            both[k].first = v;
        for (const auto& [k, v] : after.counts)
            both[k].second = v;
        for (const auto& [k, v] : both)
            if (v.first != v.second)
                out.push_back(k + ": " + std::to_string(v.first) + " -> " + std::to_string(v.second));
        return out;
    }
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

// The real "Main" behind the chain, restarted in process the two ways the settings restart it.
class RestartInMain : public LobbyGameTest {
protected:
    RestartInMain()
    {
        // A later launch of a player who is past the tutorial (the panel's draw is the fake web's: it fails,
        // so the panel closes and the chain goes on).
        device->networkCountryIso = "us";
        device->systemLanguage = "English";
    }

    void ToLobby()
    {
        RunFor(6.0);
        ASSERT_TRUE(InMain());
        StepFrames(3);
    }

    void Restart()
    {
        SceneManager::LoadScene(zib::kRestartSceneName);
        ToLobby();
    }
};

} // namespace

// Restarting from the lobby again and again holds nothing twice: after each restart the game holds the same
// objects, components, subscribers and item listeners as after the first, and the player keeps what they had
// (a cloud load: what the snapshot had); a stage started afterwards plays to its result.
TEST_F(RestartInMain, EachRestartHoldsWhatTheLaunchHeldAndLosesNothing)
{
    engine::SceneManager::LoadScene(zib::kPermissionSceneName);
    ToLobby();
    zib::MyInfo::Instance().FinishTutorial();
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 75);
    const int64_t coins = zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN);
    const std::string userId = zib::MyInfo::Instance().UserID();
    // The first restart builds "Main" without the tutorial, now finished; from there on nothing may grow.
    Restart();
    const Census first = Census::Take();
    ASSERT_GT(first.counts.size(), 100u);
    // Every stored value the cloud would keep, as the player left it.
    const zib::LocalDatas stored = zib::SharedData::Instance()->localDatas();

    // A language change, then a second, then back: three restarts.
    for (const char* language : {"German", "Japanese", "English"}) {
        zib::PlayerPrefsManager::Instance().SetString("SelectLanguage", language);
        Restart();
        EXPECT_EQ(zib::LocalizationManager::Instance().Language(), language);
        EXPECT_EQ(Joined(Census::Differences(first, Census::Take())), "") << "after the restart into " << language;
        EXPECT_EQ(zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN), coins) << language;
        EXPECT_EQ(zib::MyInfo::Instance().UserID(), userId) << language;
        EXPECT_TRUE(zib::MyInfo::Instance().isFinishTutorial()) << language;
        EXPECT_TRUE(zib::SharedData::Instance()->localDatas() == stored) << "every stored value kept, " << language;
    }

    // A cloud save, more coins, then the cloud load and its restart: the snapshot's coins, the rest as before.
    ASSERT_TRUE(Cloud(true));
    zib::Inventory::Instance().AddItem(zib::ITEM_PREDEFINED_ID::COIN, 500);
    ASSERT_TRUE(Cloud(false));
    Restart();
    EXPECT_EQ(Joined(Census::Differences(first, Census::Take())), "") << "after the cloud-load restart";
    EXPECT_EQ(zib::Inventory::Instance().GetItemCount(zib::ITEM_PREDEFINED_ID::COIN), coins);
    EXPECT_EQ(zib::MyInfo::Instance().UserID(), userId);

    // The game still plays: the lobby's start button starts a stage, which plays to its result.
    EXPECT_TRUE(PlayAStage());
}

// A snapshot from the cloud holds whatever its writer put there. For every stored key in turn: numbers past
// 32 and 64 bits, negative counts, texts where numbers belong and numbers where texts belong, empty and long
// texts, lists of odd items. Each is loaded and restarted into the lobby, and after each number a stage plays to
// its result: nothing crashes, overflows or stops.
TEST_F(RestartInMain, HostileCloudSnapshotsRestartIntoAPlayableLobby)
{
    engine::SceneManager::LoadScene(zib::kPermissionSceneName);
    ToLobby();
    zib::MyInfo::Instance().FinishTutorial();
    std::vector<std::string> keys;
    for (const auto& [k, v] : zib::SharedData::Instance()->localDatas())
        keys.push_back(k);
    ASSERT_GT(keys.size(), 30u);

    const std::string longText(20000, '9');
    constexpr long kNumbers = 6;
    const std::vector<std::string> values = {
        "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808", "-1", "1099511627776",
        "\"not a number\"", "\"\"", "\"-1,-1,-1;-1|-1\"", "\"9999999999,2147483647;99999\"",
        "\"" + longText + "\"", "\",,,;;;|||\"", "\"1;2;3;4;5;6;7;8;9;10;11;12\"", "\"9999-99-99T99:99:99Z\"",
        "1.5", "true", "null", "[1,2]", "{\"a\":1}",
    };
    for (const std::string& value : values) {
        std::string json = "{";
        for (size_t i = 0; i < keys.size(); ++i) {
            const bool tutorial = keys[i] == "Tutorial";
            json += (i ? ",\"" : "\"") + keys[i] + "\":" + (tutorial ? std::string("1") : value);
        }
        json += "}";
        ASSERT_TRUE(LoadFromCloud(json)) << value.substr(0, 40);
        Restart();
        ASSERT_TRUE(InMain()) << value.substr(0, 40);
        // Numbers reach the run's arithmetic (multipliers, scores, levels): each of them plays a stage.
        if (&value - values.data() < kNumbers) {
            EXPECT_TRUE(PlayAStage()) << value;
        }
    }
}
