/*
 * Binds the player's profile to stored preference values and repairs selections the player does
 * not own. The constructor creates the stored values, then asks the character, vehicle and toy
 * inventories about the current selection, and overwrites it with the defaults where they answer
 * no. Those inventories must therefore know the player's items before the profile is first built.
 * Later changes write straight through to the stored values, and a new top score is also reported
 * to UserTaskManager.
 */
#include "data/progress/MyInfo.hpp"

#include "data/progress/UserTaskManager.hpp"
#include "data/constant/PlayerPrefsKey.hpp"
#include "data/constant/PlayerPrefsValue.hpp"
#include "data/hooks/IDeviceId.hpp"
#include "data/item/CharacterInventory.hpp"
#include "data/item/ToyInventory.hpp"
#include "data/item/VehicleInventory.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"

namespace zib {

namespace {

constexpr size_t kUserIdLength = 12;

} // namespace

void MyInfo::DataClear() { DestroyInstance(); }

MyInfo::MyInfo()
{
    using K = PlayerPrefsKey;
    using V = PlayerPrefsValue;
    // CreateUserId runs at every construction because it is an argument; its result matters only
    // while no id is stored.
    m_ppsUserID = PlayerPrefsString::Create(K::USER_ID, CreateUserId());
    ppnTutorial = PlayerPrefsInteger::Create(K::TUTORIAL, V::FALSE);
    m_ppnCurrentCharacterID = PlayerPrefsInteger::Create(K::CHARACTER_ID, V::DEFAULT_CHARACTER_ID);
    m_ppnCurrentCostumeID = PlayerPrefsInteger::Create(K::COSTUME_ID, V::DEFAULT_COSTUME_ID);
    m_ppnCurrentVehicleID = PlayerPrefsInteger::Create(K::VEHICLE_ID, V::DEFAULT_VEHICLE_ID);
    m_pplMyTopScore = PlayerPrefsLong::Create(K::MY_TOP_SCORE, V::DEFAULT_MY_TOP_SCORE);
    m_pplClearTopStageID = PlayerPrefsLong::Create(K::MY_TOP_STAGE, V::DEFAULT_MY_TOP_STAGE);
    m_ppnCurrentToyCharacterID = PlayerPrefsInteger::Create(K::EQUIP_BONE_CHARACTER_ID, V::DEFAULT_TOY_CHARACTER_ID);
    m_ppnCurrentToyCostumeID = PlayerPrefsInteger::Create(K::EQUIP_BONE_COSTUME_ID, V::DEFAULT_TOY_COSTUME_ID);

    // A stale selection (a changed table, a restored snapshot) falls back to
    // what every player owns, so no screen or run asks for a missing model.
    if (!CharacterInventory::Instance().HasCostume(CurrentCharacterID(), CurrentCostumeID()))
        ChangeCharacter(V::DEFAULT_CHARACTER_ID, V::DEFAULT_COSTUME_ID);
    // Only the id is written here. The vehicle state has not been looked up yet, so
    // CurrentVehicleState will fetch it for the corrected id.
    if (!VehicleInventory::Instance().HasVehicle(CurrentVehicleID()))
        m_ppnCurrentVehicleID->SetValue(V::DEFAULT_VEHICLE_ID);
    if (!ToyInventory::Instance().HasCostume(CurrentToyCharacterID(), CurrentToyCostumeID()))
        ChangeDogtoy(V::DEFAULT_TOY_CHARACTER_ID, V::DEFAULT_TOY_COSTUME_ID);

    m_pplFirbase_ContinueCnt = PlayerPrefsLong::Create(K::FIREBASE_CONTINUE, 0);
    m_pplFirbase_ChallengeCnt = PlayerPrefsLong::Create(K::FIREBASE_CHALLENGE, 0);
    m_ppnFirbase_BuyCatFirst = PlayerPrefsInteger::Create(K::FIREBASE_BUYCAT_FIRST, 0);
    m_ppnFirbase_BuyCatSkinFirst = PlayerPrefsInteger::Create(K::FIREBASE_BUYCATSKIN_FIRST, 0);
    m_ppnFirbase_BuyWingSkinFirst = PlayerPrefsInteger::Create(K::FIREBASE_BUYWINGSKIN_FIRST, 0);
    m_ppnFirbase_BuyHamsterFirst = PlayerPrefsInteger::Create(K::FIREBASE_BUYHAMSTER_FIRST, 0);
    m_pplFirbase_BuyWingItemCnt = PlayerPrefsLong::Create(K::FIREBASE_WINGITEM, 0);
    m_pplFirbase_BuyMegaStartCnt = PlayerPrefsLong::Create(K::FIREBASE_MEGASTARTITEM, 0);
    m_pplFirbase_BuyUpgradeCnt = PlayerPrefsLong::Create(K::FIREBASE_BUYUPGRADE, 0);
    m_pplFirbase_RewardADCnt = PlayerPrefsLong::Create(K::FIREBASE_REWARDAD, 0);
    m_bInitComplete = true;
}

std::shared_ptr<VehicleState> MyInfo::CurrentVehicleState() const
{
    // The flag is separate from the pointer because null is a valid answer. Testing the pointer
    // alone would repeat the lookup on every call for a vehicle that is not owned. The answer,
    // null included, is kept until ChangeVehicle replaces it.
    if (!m_vehicleStateLooked) {
        m_objCurrentVehicleState = VehicleInventory::Instance().GetVehicleState(CurrentVehicleID());
        m_vehicleStateLooked = true;
    }
    return m_objCurrentVehicleState;
}

void MyInfo::ChangeCharacter(int32_t characterId, int32_t costumeId)
{
    m_ppnCurrentCharacterID->SetValue(characterId);
    m_ppnCurrentCostumeID->SetValue(costumeId);
}

void MyInfo::ChangeVehicle(int32_t vehicleId)
{
    m_ppnCurrentVehicleID->SetValue(vehicleId);
    // The cached state must change together with the id, or CurrentVehicleState would go on
    // returning the previous vehicle.
    m_objCurrentVehicleState = VehicleInventory::Instance().GetVehicleState(vehicleId);
    m_vehicleStateLooked = true;
}

void MyInfo::ChangeDogtoy(int32_t toyCharacterId, int32_t toyCostumeId)
{
    m_ppnCurrentToyCharacterID->SetValue(toyCharacterId);
    m_ppnCurrentToyCostumeID->SetValue(toyCostumeId);
}

bool MyInfo::SetMyTopScore(int64_t score)
{
    // Equalling the record is not a new best: with 500 stored, 500 returns false and 501 is saved.
    if (m_pplMyTopScore->Value() >= score)
        return false;
    m_pplMyTopScore->SetValue(score);
    // Sent after the value is stored, so progress code that reads MyTopScore during delivery sees
    // the new record.
    UserTaskManager::Instance().OnBreakMyTopScore();
    return true;
}

bool MyInfo::SetMyTopStage(int64_t stageNumber)
{
    if (m_pplClearTopStageID->Value() >= stageNumber)
        return false;
    m_pplClearTopStageID->SetValue(stageNumber);
    return true;
}

void MyInfo::FinishTutorial() { ppnTutorial->SetValue(PlayerPrefsValue::TRUE); }

std::string MyInfo::CreateUserId()
{
    std::string deviceId;
    if (IDeviceId* device = Hook<IDeviceId>::Get())
        deviceId = device->GetSecureDeviceId();
    // A 16-character device id loses its first 4 characters. The check also keeps the subtraction
    // from wrapping below zero; a shorter id is used whole.
    if (deviceId.size() >= kUserIdLength)
        return deviceId.substr(deviceId.size() - kUserIdLength);
    if (!deviceId.empty())
        return deviceId;
    // Its own generator: a user id must not shift the game's random sequence.
    static constexpr char kDigits[] = "0123456789abcdef";
    SeededRandom source(static_cast<uint64_t>(Clock::Current().UtcNowTicks()) ^ 0x9E3779B97F4A7C15ULL);
    std::string id;
    // 16 divides the 32-bit range evenly, so the remainder favours no digit.
    for (size_t i = 0; i < kUserIdLength; ++i)
        id.push_back(kDigits[source.NextU32() % 16]);
    return id;
}

} // namespace zib
