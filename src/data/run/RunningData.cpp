/*
 * Keeps the figures of one run and works out which timed items block each other. AddScore adds
 * each distance step in hundredths of a point, and Score() divides to give whole points. Item
 * states change through SetRunningItemState, which stores the state and then recomputes the block
 * flags from a fixed rule table. The constructor takes the week number and top score once, so
 * later changes to the stored values do not reach a run in progress.
 */
#include "data/run/RunningData.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/content/EtcConfigManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/item/VehicleState.hpp"
#include "data/constant/GameConstant.hpp"

namespace zib {

namespace {

constexpr int32_t kBooster = static_cast<int32_t>(ITEM_PREDEFINED_ID::II_BOOSTER);
constexpr int32_t kShoes = static_cast<int32_t>(ITEM_PREDEFINED_ID::II_SHOES);
constexpr int32_t kRide = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE);

// Truncation toward zero; NaN gives 0 and out-of-range values saturate, so a
// bad distance step can never become an undefined conversion.
int64_t TruncateToInt64(float value)
{
    if (std::isnan(value))
        return 0;
    // The limit is 2 to the power of 63, which a float holds exactly while the largest int64 does
    // not fit one. Comparing with >= keeps that value itself out of the cast.
    if (value >= 9223372036854775808.0f)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0f)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace

const RunningData::BlockList& RunningData::s_dicBlockRunningItemList()
{
    static const BlockList table = {
        {kBooster, {kShoes, kRide}},
        {kRide, {kShoes}},
    };
    return table;
}

RunningData::RunningData(int64_t lScoreMultiplier, float fScoreDelta)
    : m_lScoreMultiplier_Base(lScoreMultiplier), m_fScoreDelta(fScoreDelta)
{
    m_lKeyForContinue = EtcConfigManager::Instance().GetInteger(configKeyContinueFirst);
    m_nWeeklyEventWeekNumber = WeeklyEventManager::Instance().CurrentWeekNumber_WithExpireCheck();
    m_lTargetScore = MyInfo::Instance().MyTopScore();
}

int64_t RunningData::Score() const { return m_lAmplifiedScore / GameConstant::SCORE_AMPLIFICATION_FACTOR; }

int64_t RunningData::TargetScore() const { return std::max(m_lTargetScore, Score()); }

float RunningData::RideTime() const
{
    // NewGame fills the durations after it has built the run, so calling this from the constructor
    // would give the previous run's value.
    return GameDataManager::Instance().GetInstantItemDuration(kBooster);
}

float RunningData::RideCooltime() const
{
    return m_bUseRideCooltimeReducer ? GameConstant::RIDE_INHIBIT_TIME_WITH_REDUCER : GameConstant::RIDE_INHIBIT_TIME;
}

void RunningData::Continue()
{
    // With a first price of 1 and a step of 2, the continues cost 1, 3 and 5. Nothing is paid
    // here: ContinueRunning takes the current price first.
    m_eState = State::RUNNING;
    m_lKeyForContinue += EtcConfigManager::Instance().GetInteger(configKeyContinueMore);
    ++m_continueCount;
}

void RunningData::AddScore(float fDeltaDistance)
{
    // Example: a delta of 1, a multiplier of 3 and a step of 0.25 give 75 hundredths, so the score
    // shows 0 points; the same step again makes 150, which is 1 point.
    const int64_t p = ScoreMultiplier();
    // Single precision, left to right, as the score has always been counted.
    const float g = m_fScoreDelta * static_cast<float>(p) * fDeltaDistance *
                    static_cast<float>(GameConstant::SCORE_AMPLIFICATION_FACTOR);
    const int64_t before = m_lAmplifiedScore;
    // Saturating: a run's score can only grow, and a wild step (or a tampered tuning value) must not wrap it
    // negative.
    if (__builtin_add_overflow(m_lAmplifiedScore, TruncateToInt64(g), &m_lAmplifiedScore))
        m_lAmplifiedScore = g > 0.0f ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    UserTaskManager& router = UserTaskManager::Instance();
    if (router.IsRunning()) {
        // Whole points before and after are subtracted, so the remainder carries over: going from
        // 75 to 150 reports 1 point, where each step converted alone would report 0 twice.
        const int64_t points = m_lAmplifiedScore / GameConstant::SCORE_AMPLIFICATION_FACTOR -
                               before / GameConstant::SCORE_AMPLIFICATION_FACTOR;
        router.OnProgressEvent(USERTASK_EVENT_TYPE::OBTAIN_AT_RUNNING, static_cast<int32_t>(ITEM_PREDEFINED_ID::SCORE),
                               points, USERTASK_RESET_EVENT_TYPE::NONE);
    }
}

void RunningData::SetScoreMultiplierItem(bool bOn)
{
    // Set, not multiplied, so a second pickup does not stack and switching off restores exactly 1.
    m_nScoreMultiplier_Item = bOn ? GameConstant::SCORE_MULTIPLIER_ITEM_VALUE : 1;
}

RunningData::RunningItemState* RunningData::FindItem(int32_t nID)
{
    for (auto& [id, state] : m_dicRunningItemState)
        if (id == nID)
            return &state;
    return nullptr;
}

const RunningData::RunningItemState* RunningData::GetRunningItem(int32_t nID) const
{
    for (const auto& [id, state] : m_dicRunningItemState)
        if (id == nID)
            return &state;
    return nullptr;
}

RunningData::ItemState RunningData::GetRunningItemState(int32_t nID) const
{
    const RunningItemState* item = GetRunningItem(nID);
    return item ? item->CurrentState() : ItemState::INVALID;
}

void RunningData::SetRunningItemState(int32_t nID, ItemState eState)
{
    if (RunningItemState* item = FindItem(nID))
        item->SetState(eState);
    else
        m_dicRunningItemState.emplace_back(nID, RunningItemState(eState));
    CheckBlockRunningItem();
}

bool RunningData::CanRide() const
{
    return GetRunningItemState(kRide) == ItemState::INVALID && GetRunningItemState(kBooster) == ItemState::INVALID;
}

// Unblocking must come first because two items can block the shoes. With the booster VALID and the
// ride in INHIBIT, the ride's rule may clear the flag and the booster's rule sets it again; in the
// other order the shoes could end up unblocked.
void RunningData::CheckBlockRunningItem()
{
    RunBlockPass(BlockPass::Unblock);
    RunBlockPass(BlockPass::Block);
}

bool RunningData::RideBlocksShoes()
{
    std::shared_ptr<VehicleState> vehicle = MyInfo::Instance().CurrentVehicleState();
    if (!vehicle)
        return false;
    return vehicle->ActiveSkillList().count(VehicleSkillType::SuperJump) > 0;
}

void RunningData::RunBlockPass(BlockPass pass)
{
    // By index and by id: a handler of the event may add entries meanwhile.
    for (size_t i = 0; i < m_dicRunningItemState.size(); ++i) {
        const int32_t blockerId = m_dicRunningItemState[i].first;
        const auto& table = s_dicBlockRunningItemList();
        auto rule = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.first == blockerId; });
        if (rule == table.end())
            continue;
        const ItemState blockerState = m_dicRunningItemState[i].second.CurrentState();
        for (int32_t blockedId : rule->second) {
            // Looked up anew for each id, because a handler of the previous event may have added
            // an entry and moved the vector.
            RunningItemState* blocked = FindItem(blockedId);
            // An INVALID item is skipped and may keep an old flag; the passes run again when it
            // becomes VALID.
            if (!blocked || blocked->CurrentState() == ItemState::INVALID)
                continue;
            if (blockerId == kRide && blockedId == kShoes && !RideBlocksShoes())
                continue;
            if (pass == BlockPass::Unblock &&
                (blockerState == ItemState::INVALID || blockerState == ItemState::INHIBIT)) {
                blocked->SetBlock(false);
                Event_OnRunningItemBlock.Raise(blockedId, false);
            } else if (pass == BlockPass::Block && blockerState == ItemState::VALID) {
                blocked->SetBlock(true);
                Event_OnRunningItemBlock.Raise(blockedId, true);
            }
        }
    }
}

} // namespace zib
