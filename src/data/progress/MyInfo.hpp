#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/prefs/PlayerPrefsInteger.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/prefs/PlayerPrefsString.hpp"
#include "data/item/VehicleState.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

// The player's profile: user id, tutorial flag, the selected character,
// costume, vehicle and companion toy, the best score, the stages cleared,
// and the counters and first-time flags the analytics events read. Every
// field is a stored value, so it travels in the cloud snapshot.
class MyInfo : public engine::Singleton<MyInfo> {
    friend class engine::Singleton<MyInfo>;
public:
    static void DataClear();

    MyInfo(const MyInfo&) = delete;
    MyInfo& operator=(const MyInfo&) = delete;

    const std::string& UserID() const { return m_ppsUserID->Value(); }
    bool isFinishTutorial() const { return ppnTutorial->Value() == 1; }
    int32_t CurrentCharacterID() const { return m_ppnCurrentCharacterID->Value(); }
    int32_t CurrentCostumeID() const { return m_ppnCurrentCostumeID->Value(); }
    int32_t CurrentVehicleID() const { return m_ppnCurrentVehicleID->Value(); }
    int32_t CurrentToyCharacterID() const { return m_ppnCurrentToyCharacterID->Value(); }
    int32_t CurrentToyCostumeID() const { return m_ppnCurrentToyCostumeID->Value(); }
    int64_t MyTopScore() const { return m_pplMyTopScore->Value(); }
    int64_t ClearTopStage() const { return m_pplClearTopStageID->Value(); }
    // The selected vehicle's state, looked up once; none when not owned.
    std::shared_ptr<VehicleState> CurrentVehicleState() const;

    // No ownership checks: the screens only offer what is owned.
    void ChangeCharacter(int32_t characterId, int32_t costumeId);
    void ChangeVehicle(int32_t vehicleId);
    void ChangeDogtoy(int32_t toyCharacterId, int32_t toyCostumeId);
    // True when score is a new best (then BREAK_MY_TOP_SCORE goes out once per run).
    bool SetMyTopScore(int64_t score);
    // True when the cleared count rose; it never falls.
    bool SetMyTopStage(int64_t stageNumber);
    void FinishTutorial();

    // The last 12 characters of the device's secure id. Without a device id
    // (a desktop build) the id is 12 random hexadecimal digits, like the device id; the profile
    // keeps the first one it stores, so it stays the player's for good.
    static std::string CreateUserId();

    // Read and set directly by the screens that count them.
    std::shared_ptr<PlayerPrefsLong> m_pplFirbase_ContinueCnt;
    std::shared_ptr<PlayerPrefsLong> m_pplFirbase_ChallengeCnt;
    std::shared_ptr<PlayerPrefsLong> m_pplFirbase_BuyWingItemCnt;
    std::shared_ptr<PlayerPrefsLong> m_pplFirbase_BuyMegaStartCnt;
    std::shared_ptr<PlayerPrefsLong> m_pplFirbase_BuyUpgradeCnt;
    std::shared_ptr<PlayerPrefsLong> m_pplFirbase_RewardADCnt;
    std::shared_ptr<PlayerPrefsInteger> m_ppnFirbase_BuyCatFirst;
    std::shared_ptr<PlayerPrefsInteger> m_ppnFirbase_BuyCatSkinFirst;
    std::shared_ptr<PlayerPrefsInteger> m_ppnFirbase_BuyWingSkinFirst;
    std::shared_ptr<PlayerPrefsInteger> m_ppnFirbase_BuyHamsterFirst;

private:
    MyInfo();


    std::shared_ptr<PlayerPrefsString> m_ppsUserID;
    std::shared_ptr<PlayerPrefsInteger> ppnTutorial;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentCharacterID;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentCostumeID;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentVehicleID;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentToyCharacterID;
    std::shared_ptr<PlayerPrefsInteger> m_ppnCurrentToyCostumeID;
    std::shared_ptr<PlayerPrefsLong> m_pplMyTopScore;
    std::shared_ptr<PlayerPrefsLong> m_pplClearTopStageID;
    mutable std::shared_ptr<VehicleState> m_objCurrentVehicleState;
    mutable bool m_vehicleStateLooked = false;
    bool m_bInitComplete = false;
};

} // namespace zib
