#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "data/run/RunningData.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"
#include "engine/core/Singleton.hpp"

namespace zib {

class Item;

// The data side's hub of the current run: opens it, takes what the run
// reports (distance, coins, stars, timed items, death, continues), turns the
// start items used from the inventory into run effects, and settles the run
// once at its end: top score, coins, leaderboard, stage stars and the
// cleared stage with its analytics milestones.
class GameDataManager : public engine::Singleton<GameDataManager> {
    friend class engine::Singleton<GameDataManager>;
public:
    // Stage counts whose first clear is worth an analytics event.
    static constexpr std::array<int32_t, 33> kStageClearMilestones = {
        1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 18, 21,
        24, 27, 30, 36, 42, 48, 54, 60, 65, 70, 75, 80, 85, 90, 95, 100};

    static inline Event<> OnChangeCoin;
    static inline Event<> OnChangeScore;
    static inline Event<> OnChangeScoreMultiplier;
    // (item id, seconds): a timed item started and its HUD gauge should run.
    static inline Event<int32_t, float> OnObtainRunningItem_NeedTimeoutGauge;
    static inline Event<int32_t> OnCancelRunningItem;

    // The first `Instance()` registers the hub's inventory listeners, so it
    // comes after the inventory can be built (the item table loaded).

    // Drops the static events' subscribers and the instance (the restart,
    // which clears the hub before the inventory).
    static void DataClear();

    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;
    ~GameDataManager();

    // A new run: the base multiplier is the held S_MULTIPLY_SCORE, and each
    // timed item's duration follows its held upgrade level.
    void NewGame();
    // This run's duration of one of the five timed items; 0 for any other id.
    float GetInstantItemDuration(int32_t nID) const;

    void PauseRunning();
    void ResumeRunning();
    void ZibDead();
    void CloseGame();

    void AddRunningScore(float fDeltaDistance);
    // A coin pickup; doubled while a COIN_2X_OBTAIN is held.
    void AddCoin(int32_t nAddCoin);
    void AddGoldPocketCoin(int32_t nAddCoin) { AddCoin(nAddCoin); }
    void AddSpecialCoin(int32_t nAddCoin);
    void AddStar();

    // Starts a ride when the run is RUNNING, nothing blocks it and a ride
    // ticket can be spent; otherwise false and nothing is spent.
    bool TryRide();
    // For the five timed items only (15 to 19).
    void ObtainRunningItem(int32_t nID);
    // The item's gauge ran out: the ride goes to its cool-down, others off.
    void ExpireRunningItem(int32_t nID);
    // The ride's cool-down ended.
    void FinishInhibitItem(int32_t nID);
    void CancelRunningItem(int32_t nID);
    // Active and not blocked.
    bool RunningItemValidity(int32_t nID) const;
    const zib::RunningData::RunningItemState* GetRunningItemState(int32_t nID) const;
    // The weekly hunt is not done and its week has not changed since the run began.
    bool CanGenerateWeeklyEventItem() const;
    // Pays the next continue in keys; false, with nothing changed, when short.
    bool ContinueRunning();

    // The end-of-run accounting, once per run. A challenge run records no
    // stage stars: its stage number belongs to the stage played before it.
    void FinishGame();
    int64_t ResultScore() const;

    // The current or last run; none before the first NewGame.
    zib::RunningData* RunningData() const { return m_objRunningData.get(); }
    bool NewTopScore() const { return m_bNewTopScore; }

private:
    GameDataManager();

    void OnUse2XObtainStart(Item& item, int64_t count);
    void OnUseRideCooltimeReducer(Item& item, int64_t count);
    void OnAdd_ScoreMultiplier_Base(Item& item, int64_t count);
    void InvalidateRunningItem(int32_t nID);

    std::unique_ptr<zib::RunningData> m_objRunningData;
    bool m_bNewTopScore = false;
    std::map<int32_t, float> m_dicInstantItemDuration;

    Connection m_connUse2XObtainStart;
    Connection m_connUseRideCooltimeReducer;
    Connection m_connAddScoreMultiplierBase;
};

} // namespace zib
