#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The data of the current run: its state, the score in hundredths of a
// point with its multipliers, coins and stars picked up, the next continue's
// price, the weekly hunt's week at the start, and the timed items with the
// rule by which one active item blocks another. GameDataManager makes one per
// run and keeps it until the next, so the result screen can still read it.
class RunningData {
public:
    enum class State : int32_t { NOT_IN_GAME = 0, RUNNING = 1, FiNISH_RUN = 2, PAUSE = 3, DEAD = 4, MAX = 5 };

    // One timed item of this run. Only the ride uses INHIBIT, for its cool-down.
    class RunningItemState {
    public:
        enum class State : int32_t { INVALID = 0, VALID = 1, INHIBIT = 2, MAX = 3 };

        explicit RunningItemState(State eState) : m_eState(eState) {}
        State CurrentState() const { return m_eState; }
        void SetState(State eState) { m_eState = eState; }
        // True while another active item blocks this one.
        bool IsBlocked() const { return m_bBlock; }
        void SetBlock(bool bBlock) { m_bBlock = bBlock; }

    private:
        State m_eState;
        bool m_bBlock = false;
    };
    using ItemState = RunningItemState::State;

    static constexpr std::string_view configKeyContinueFirst = "Game_Countinue_First";
    static constexpr std::string_view configKeyContinueMore = "Game_Countinue_More";

    // Blocker item id to the item ids it blocks, in order.
    using BlockList = std::vector<std::pair<int32_t, std::vector<int32_t>>>;
    static const BlockList& s_dicBlockRunningItemList();
    // (blocked item id, blocked): raised for every qualifying pair of every
    // block pass, whether or not the flag changed.
    static inline Event<int32_t, bool> Event_OnRunningItemBlock;

    // Reads the continue price from the key and value table, the weekly
    // hunt's week (after its expiry check) and the stored top score.
    RunningData(int64_t lScoreMultiplier, float fScoreDelta);

    State CurrentState() const { return m_eState; }
    int64_t ScoreMultiplier_Base() const { return m_lScoreMultiplier_Base; }
    // The multiplier and the scores saturate: the base comes from a stored count, which may hold anything.
    int64_t ScoreMultiplier() const;
    int64_t AmplifiedScore() const { return m_lAmplifiedScore; }
    int64_t Score() const;
    // The stored top score until this run's score passes it.
    int64_t TargetScore() const;
    int64_t Coin() const { return m_lCoin; }
    // The double-score item does not apply to coins.
    int64_t CoinScore() const;
    int64_t KeyForContinue() const { return m_lKeyForContinue; }
    int32_t ContinueCount() const { return m_continueCount; }
    int32_t WeeklyEventWeekNumber() const { return m_nWeeklyEventWeekNumber; }
    int32_t EarnStars() const { return current_earn_stars_; }
    // The booster's duration in this run.
    float RideTime() const;
    float RideCooltime() const;
    bool isGoldPocket() const { return m_isGoldPocket; }
    void SetGoldPocket(bool on) { m_isGoldPocket = on; }

    // None of these checks the current state.
    void PauseRunning() { m_eState = State::PAUSE; }
    void ResumeRunning() { m_eState = State::RUNNING; }
    void FinishRunning() { m_eState = State::FiNISH_RUN; }
    void ZibDead() { m_eState = State::DEAD; }
    // Back to RUNNING; the next continue costs "Game_Countinue_More" keys more.
    void Continue();
    void CloseGame() { m_eState = State::NOT_IN_GAME; }

    // One distance step of the score law, in single precision and truncated
    // on every step.
    void AddScore(float fDeltaDistance);
    void AddCoin(int64_t lAdd);
    void AddStar() { ++current_earn_stars_; }
    void Add_ScoreMultiplierBase(int64_t lValue);
    void Multiply_ScoreMultiplierBase(int32_t nValue);
    void SetScoreMultiplierItem(bool bOn);
    void UseRideCooltimeReducer() { m_bUseRideCooltimeReducer = true; }

    // Sets an item's state (a new entry starts unblocked), then runs both
    // block passes.
    void SetRunningItemState(int32_t nID, ItemState eState);
    // None for an item not used in this run.
    const RunningItemState* GetRunningItem(int32_t nID) const;
    // INVALID for an item not used in this run.
    ItemState GetRunningItemState(int32_t nID) const;
    // Neither a ride (active or cooling down) nor an active booster.
    bool CanRide() const;
    // The unblocking pass, then the blocking pass.
    void CheckBlockRunningItem();

    // A run is settled once; a second settlement would pay its coins twice.
    bool IsSettled() const { return m_settled; }
    void MarkSettled() { m_settled = true; }

private:
    enum class BlockPass { Unblock, Block };
    void RunBlockPass(BlockPass pass);
    RunningItemState* FindItem(int32_t nID);
    // Riding blocks the shoes only on a vehicle whose active skills hold SuperJump.
    static bool RideBlocksShoes();

    int64_t m_lScoreMultiplier_Base = 1;
    int32_t m_nScoreMultiplier_Item = 1;
    int64_t m_lAmplifiedScore = 0;
    float m_fScoreDelta = 1.0f;
    bool m_bUseRideCooltimeReducer = false;
    int64_t m_lCoin = 0;
    int64_t m_lTargetScore = 0;
    int64_t m_lKeyForContinue = 0;
    int32_t m_nWeeklyEventWeekNumber = 0;
    int32_t m_continueCount = 0;
    int32_t current_earn_stars_ = 0;
    State m_eState = State::RUNNING;
    // Entries in the order they were added; the block passes walk that order.
    std::vector<std::pair<int32_t, RunningItemState>> m_dicRunningItemState;
    bool m_isGoldPocket = false;
    bool m_settled = false;
};

} // namespace zib
