// The stored progress texts the game reads back: the item list, the event
// products, the four owned lists, the achievement and mission records. Any
// of them may come from an old build, a damaged store or a cloud snapshot.
// Whatever they hold, reading never crashes, the game keeps working, and what
// the game then writes reads back to the same state.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/progress/AchievementDataLoader.hpp"
#include "data/progress/AchievementDataManager.hpp"
#include "data/progress/AchievementManager.hpp"
#include "data/progress/AchievementStringLoader.hpp"
#include "data/content/ItemDataManager.hpp"
#include "data/progress/MissionDataLoader.hpp"
#include "data/progress/MissionManager.hpp"
#include "data/progress/MissionSerializer.hpp"
#include "data/progress/MissionSetDataLoader.hpp"
#include "data/progress/MissionStringLoader.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/content/VehicleDataManager.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/StarInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace {

constexpr std::string_view kKeys[] = {"ItemList",   "EventProduct", "CharacterList",       "ToyList",
                                      "VehicleList", "StarList",     "AchievementProgress", "MissionProgress"};

constexpr std::string_view kItems = "ID,StartingPointConsumeLimit,StartingPointDisplayOrder,Category,ConsumePlace\n"
                                    "PEANUT,,0,GAME_CASH,\nCOIN,,0,GAME_CASH,\nT_RANDOM_BOX,,0,TICKET,\n";
constexpr std::string_view kVehicles =
    "VehicleID,Index,PrefabUIModelFile,PrefabGameModelFile,PaymentType,Price,Skills,UIPostionY,UIScale\n"
    "0,0,a,b,COIN,0,,0,1\n1,0,a,b,COIN,0,SuperJump,0,1\n";
constexpr std::string_view kAchievements =
    "Index,EventType,TargetItemIDList,ResetEventType,CompleteCountList,RewardItemID,RewardItemCountList\n"
    "0,JUMP,,,10;20;30,PEANUT,1;1;1\n1,ROLL,,,5,PEANUT,1\n";
constexpr std::string_view kSets = "SetIndex,RewardItemID,RewardItemCount,RewardKeyCount,RoundBase\n"
                                   "0,PEANUT,1,1,0\n1,PEANUT,1,1,1\n";
constexpr std::string_view kMissions =
    "SetIndex,Index,EventType,TargetItemIDList,ResetEventType,CompleteCount,SkipPrice,SkipType\n"
    "0,0,JUMP,,,5,1,DIA\n0,1,ROLL,,,5,1,DIA\n0,2,BUMP,,,5,1,DIA\n"
    "1,0,JUMP,,,9,1,DIA\n1,1,ROLL,,,9,1,DIA\n1,2,BUMP,,,9,1,DIA\n";
constexpr std::string_view kPhrases = "ID,English\n";

void Trap(bool failed)
{
    if (failed)
        __builtin_trap();
}

void DropAll()
{
    zib::Inventory::DataClear();
    zib::CharacterInventory::DataClear();
    zib::ToyInventory::DataClear();
    zib::VehicleInventory::DataClear();
    zib::StarInventory::DataClear();
    zib::UserTaskManager::DataClear();
    zib::PlayerPrefsManager::DestroyInstance();
}

void LoadProgressTables()
{
    Trap(!zib::AchievementDataLoader().SetData(kAchievements) || !zib::AchievementStringLoader().SetData(kPhrases) ||
         !zib::MissionSetDataLoader().SetData(kSets) || !zib::MissionDataLoader().SetData(kMissions) ||
         !zib::MissionStringLoader().SetData(kPhrases));
}

// Everything that reads the texts, as a start-up does.
void Build()
{
    zib::Inventory::Instance();
    zib::CharacterInventory::Instance();
    zib::ToyInventory::Instance();
    zib::VehicleInventory::Instance();
    zib::StarInventory::Instance();
    LoadProgressTables();
}

// What the game would store now.
std::string Snapshot()
{
    engine::KeyValueStore& store = engine::KeyValueStore::Main();
    std::string all;
    for (std::string_view key : {"ItemList", "CharacterList", "ToyList", "VehicleList", "StarList", "MissionProgress"})
        all += store.GetString(key) + '\n';
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Log::SetEnabled(false);
    static const bool tables = [] {
        return zib::ItemDataManager::Instance().SetData(kItems).ok() &&
               zib::VehicleDataManager::Instance().SetData(kVehicles).ok();
    }();
    Trap(!tables);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    DropAll();
    engine::KeyValueStore::ResetMainToMemory();
    for (std::string_view key : kKeys)
        engine::KeyValueStore::Main().SetString(key, text);
    Build();

    // The game goes on: the start set is owned, a set of missions is current.
    Trap(!zib::CharacterInventory::Instance().HasCostume(0, 0) || !zib::ToyInventory::Instance().HasCostume(0, 0) ||
         !zib::VehicleInventory::Instance().HasVehicle(0));
    Trap(!zib::MissionManager::Instance().CurrentMissionSet());
    for (const auto& a : zib::AchievementManager::Instance().AllAchievementList())
        for (const auto& tier : a->SubAchievementList())
            Trap(tier->State() == zib::UserTask::STATE_TYPE::INACTIVE);

    // Every plain item holds a count above 0; an event product bought is found.
    zib::Inventory& inventory = zib::Inventory::Instance();
    for (int32_t id = -2; id < 40; ++id)
        Trap(inventory.GetItem(id) && inventory.GetItemCount(id) < 0);
    inventory.AddEventProduct(987654);
    Trap(!inventory.HasEventProduct(987654));

    // Write every text once, then read it back: the same state is written again.
    inventory.AddItem(zib::ITEM_PREDEFINED_ID::T_RANDOM_BOX, 1);
    zib::CharacterInventory::Instance().AddCostume(5, 1, true, false);
    zib::ToyInventory::Instance().AddToy(2, 2, true, false);
    zib::VehicleInventory::Instance().AddVehicleOption(0, 1);
    zib::StarInventory::Instance().AddStar(3, 2);
    zib::MissionManager::Instance().Save();
    zib::AchievementManager::Instance().Save();
    const std::string written = Snapshot();
    const std::string achievements = engine::KeyValueStore::Main().GetString("AchievementProgress");
    DropAll();
    Build();
    Trap(Snapshot() != written);
    zib::AchievementManager::Instance().Save();
    Trap(engine::KeyValueStore::Main().GetString("AchievementProgress") != achievements);

    // The parsers on their own.
    if (auto progress = zib::MissionSerializer::Parse(text))
        Trap(progress->setNumber < 0);
    if (auto records = zib::AchievementSerializer::Parse(text))
        Trap(records->size() > text.size());
    (void)zib::UserTaskManager::ParseTargetItemIdList(text);
    (void)zib::UserTaskManager::GetResetEventTypeIDList(text);
    return 0;
}
