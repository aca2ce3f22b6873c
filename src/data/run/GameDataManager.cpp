/*
 * Carries one run from start to settlement. NewGame builds a fresh RunningData from the inventory,
 * pickups and distance steps go through this hub into that object, and FinishGame turns the totals
 * into stored progress. Change events are raised after the run data is updated, so listeners read
 * the new values. Calls made before the first NewGame find no run and do nothing or return a
 * neutral value. Coins stay in the run until FinishGame adds them to the inventory.
 */
#include "data/run/GameDataManager.hpp"

#include <algorithm>

#include "data/content/InstantItemDurationDataManager.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/constant/GameConstant.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/hooks/ILeaderboard.hpp"
#include "data/hooks/ITrackInfo.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/Item.hpp"
#include "data/item/StarInventory.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace zib {

namespace {

using ItemState = RunningData::ItemState;

constexpr int32_t Id(ITEM_PREDEFINED_ID id) { return static_cast<int32_t>(id); }

} // namespace

// The events are static and outlive the instance, so destroying the instance alone would leave the
// old subscribers attached.
void GameDataManager::DataClear()
{
    OnChangeCoin.Clear();
    OnChangeScore.Clear();
    OnChangeScoreMultiplier.Clear();
    OnObtainRunningItem_NeedTimeoutGauge.Clear();
    OnCancelRunningItem.Clear();
    DestroyInstance();
}

GameDataManager::GameDataManager()
{
    InventoryEventManager& events = Inventory::Instance().EventManager();
    m_connUse2XObtainStart = events.AddListener<&GameDataManager::OnUse2XObtainStart>(
        InventoryEventType::CONSUME, Id(ITEM_PREDEFINED_ID::T_2X_OBTAIN_START), this);
    m_connUseRideCooltimeReducer = events.AddListener<&GameDataManager::OnUseRideCooltimeReducer>(
        InventoryEventType::CONSUME, Id(ITEM_PREDEFINED_ID::T_RIDE_COOLTIME_REDUCER), this);
    m_connAddScoreMultiplierBase = events.AddListener<&GameDataManager::OnAdd_ScoreMultiplier_Base>(
        InventoryEventType::ADD, Id(ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE), this);
}

GameDataManager::~GameDataManager() = default;

void GameDataManager::OnUse2XObtainStart(Item&, int64_t)
{
    if (!m_objRunningData)
        return;
    m_objRunningData->Multiply_ScoreMultiplierBase(2);
    OnChangeScoreMultiplier.Raise();
}

void GameDataManager::OnUseRideCooltimeReducer(Item&, int64_t)
{
    if (m_objRunningData)
        m_objRunningData->UseRideCooltimeReducer();
}

// NewGame reads the held count only once, so multipliers gained during a run have to be added to
// its base here, or they would count from the next run only.
void GameDataManager::OnAdd_ScoreMultiplier_Base(Item&, int64_t count)
{
    if (!m_objRunningData)
        return;
    m_objRunningData->Add_ScoreMultiplierBase(count);
    OnChangeScoreMultiplier.Raise();
}

void GameDataManager::NewGame()
{
    Inventory& inventory = Inventory::Instance();
    // The new run is built first and the assignment then destroys the old one, so a pointer taken
    // earlier from RunningData() is not valid past this line.
    m_objRunningData = std::make_unique<zib::RunningData>(
        inventory.GetItemCount(ITEM_PREDEFINED_ID::S_MULTIPLY_SCORE), 1.0f);
    m_bNewTopScore = false;
    m_dicInstantItemDuration.clear();
    // The upgrade ids run parallel to the timed item ids: the item at offset 2 takes its level
    // from the upgrade at offset 2, so both ranges must keep the same order. Durations are fixed
    // here, and an upgrade gained during the run counts from the next NewGame.
    for (int32_t i = 0; i < kInstantItemCount; ++i) {
        const int32_t item = kFirstInstantItemId + i;
        const int64_t level = inventory.GetItemCount(kFirstUpgradeItemId + i);
        m_dicInstantItemDuration[item] = InstantItemDurationDataManager::Instance().GetDuration(item, level);
    }
}

float GameDataManager::GetInstantItemDuration(int32_t nID) const
{
    auto it = m_dicInstantItemDuration.find(nID);
    return it == m_dicInstantItemDuration.end() ? 0.0f : it->second;
}

void GameDataManager::PauseRunning()
{
    if (m_objRunningData)
        m_objRunningData->PauseRunning();
}

void GameDataManager::ResumeRunning()
{
    if (m_objRunningData)
        m_objRunningData->ResumeRunning();
}

void GameDataManager::ZibDead()
{
    if (m_objRunningData)
        m_objRunningData->ZibDead();
}

void GameDataManager::CloseGame()
{
    if (m_objRunningData)
        m_objRunningData->CloseGame();
}

void GameDataManager::AddRunningScore(float fDeltaDistance)
{
    if (!m_objRunningData)
        return;
    m_objRunningData->AddScore(fDeltaDistance);
    OnChangeScore.Raise();
    // Score() leaves out the coin score that ResultScore adds. The settlement is what submits a
    // new top score, so this call repeats on each step while the distance score is above the
    // stored one.
    if (m_objRunningData->Score() > MyInfo::Instance().MyTopScore())
        UserTaskManager::Instance().OnBreakMyTopScore();
}

void GameDataManager::AddCoin(int32_t nAddCoin)
{
    if (!m_objRunningData)
        return;
    int64_t count = nAddCoin;
    // Three coins count as six while the item is held, and the run, the tasks and the magnet count
    // all get the doubled number.
    if (Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::COIN_2X_OBTAIN) >= 1)
        count *= 2;
    m_objRunningData->AddCoin(count);
    UserTaskManager& router = UserTaskManager::Instance();
    router.OnObtainItem(Id(ITEM_PREDEFINED_ID::COIN), count);
    // Blocked or not: a coin the magnet drew in is a magnet coin.
    if (m_objRunningData->GetRunningItemState(Id(ITEM_PREDEFINED_ID::II_VACUUM_CLEANER)) == ItemState::VALID)
        router.OnObtainCoinByVaccumCleaner(count);
    OnChangeCoin.Raise();
}

void GameDataManager::AddSpecialCoin(int32_t nAddCoin)
{
    AddCoin(nAddCoin * GameConstant::COIN_COUNT_PER_SPECIAL_COIN);
}

void GameDataManager::AddStar()
{
    if (m_objRunningData)
        m_objRunningData->AddStar();
}

bool GameDataManager::TryRide()
{
    if (!m_objRunningData)
        return false;
    // In this order, so no ticket is spent on a ride that cannot start.
    if (m_objRunningData->CurrentState() != zib::RunningData::State::RUNNING || !m_objRunningData->CanRide())
        return false;
    if (!Inventory::Instance().ConsumeItem(ITEM_PREDEFINED_ID::T_USE_RIDE, 1, false))
        return false;
    m_objRunningData->SetRunningItemState(Id(ITEM_PREDEFINED_ID::T_USE_RIDE), ItemState::VALID);
    m_objRunningData->CheckBlockRunningItem();
    return true;
}

void GameDataManager::ObtainRunningItem(int32_t nID)
{
    if (!m_objRunningData)
        return;
    m_objRunningData->SetRunningItemState(nID, ItemState::VALID);
    if (nID == Id(ITEM_PREDEFINED_ID::II_2X_OBTAIN)) {
        m_objRunningData->SetScoreMultiplierItem(true);
        OnChangeScoreMultiplier.Raise();
    }
    OnObtainRunningItem_NeedTimeoutGauge.Raise(nID, GetInstantItemDuration(nID));
}

// Callers must make sure a run exists, as this does not check. A ride enters INHIBIT here, which
// keeps CanRide false until FinishInhibitItem, while a timed item goes straight to INVALID.
void GameDataManager::InvalidateRunningItem(int32_t nID)
{
    const bool isRide = nID == Id(ITEM_PREDEFINED_ID::T_USE_RIDE);
    m_objRunningData->SetRunningItemState(nID, isRide ? ItemState::INHIBIT : ItemState::INVALID);
    if (nID == Id(ITEM_PREDEFINED_ID::II_2X_OBTAIN)) {
        m_objRunningData->SetScoreMultiplierItem(false);
        OnChangeScoreMultiplier.Raise();
    }
}

void GameDataManager::ExpireRunningItem(int32_t nID)
{
    if (m_objRunningData)
        InvalidateRunningItem(nID);
}

void GameDataManager::FinishInhibitItem(int32_t nID)
{
    if (m_objRunningData)
        m_objRunningData->SetRunningItemState(nID, ItemState::INVALID);
}

void GameDataManager::CancelRunningItem(int32_t nID)
{
    if (!m_objRunningData)
        return;
    InvalidateRunningItem(nID);
    OnCancelRunningItem.Raise(nID);
}

bool GameDataManager::RunningItemValidity(int32_t nID) const
{
    const RunningData::RunningItemState* item = GetRunningItemState(nID);
    return item && item->CurrentState() == ItemState::VALID && !item->IsBlocked();
}

// The pointer leads into the run's item vector, so it must not be kept: the first use of another
// item can move the entries, and NewGame destroys them.
const RunningData::RunningItemState* GameDataManager::GetRunningItemState(int32_t nID) const
{
    return m_objRunningData ? m_objRunningData->GetRunningItem(nID) : nullptr;
}

bool GameDataManager::CanGenerateWeeklyEventItem() const
{
    if (!m_objRunningData)
        return false;
    WeeklyEventManager& weekly = WeeklyEventManager::Instance();
    // A run begun in week 7 stops yielding items once the clock enters week 8; only a new run
    // stores the new week number.
    return !weekly.IsDone() && weekly.CurrentWeekNumber_Realtime() == m_objRunningData->WeeklyEventWeekNumber();
}

bool GameDataManager::ContinueRunning()
{
    if (!m_objRunningData)
        return false;
    // A settled run has paid its coins already; resuming it would run on
    // with coins that are never paid, for the keys of the continue.
    if (m_objRunningData->IsSettled()) {
        Log::Warning("the run was settled already; the continue is refused");
        return false;
    }
    // The price is read before Continue() raises it, and payment comes before any change to the
    // run, so a refused payment leaves state and price as they were.
    const int64_t price = m_objRunningData->KeyForContinue();
    // A free continue has nothing to pay (the inventory refuses to consume 0).
    if (price > 0 && !Inventory::Instance().ConsumeItem(ITEM_PREDEFINED_ID::PEANUT, price, false))
        return false;
    m_objRunningData->Continue();
    return true;
}

int64_t GameDataManager::ResultScore() const
{
    return m_objRunningData ? Item::SaturatingAdd(m_objRunningData->Score(), m_objRunningData->CoinScore()) : 0;
}

void GameDataManager::FinishGame()
{
    if (!m_objRunningData)
        return;
    // The continue offer can end a run by more than one path in one frame.
    if (m_objRunningData->IsSettled()) {
        Log::Warning("the run was settled already; settling it again is ignored");
        return;
    }
    // Marked before anything is paid, so a listener that gets back into FinishGame while the coins
    // are being added is turned away by the check above.
    m_objRunningData->MarkSettled();
    // Everything the settlement saves goes to disk in one commit when it returns.
    engine::KeyValueStore::Batch oneCommit(engine::KeyValueStore::Main());

    PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(true);

    MyInfo& info = MyInfo::Instance();
    // The coin score counts here, so a run can set a top score that its distance alone did not
    // reach. The leaderboard below gets the stored best, not necessarily this run's result.
    m_bNewTopScore = info.SetMyTopScore(ResultScore());
    if (m_objRunningData->Coin() > 0)
        Inventory::Instance().AddItem(ITEM_PREDEFINED_ID::COIN, m_objRunningData->Coin());
    if (ILeaderboard* leaderboard = Hook<ILeaderboard>::Get())
        leaderboard->ReportScore(info.MyTopScore());

    const int32_t stars = m_objRunningData->EarnStars();
    Log::Error("별 획득 갯수:", stars);

    const ITrackInfo* track = Hook<ITrackInfo>::Get();
    const int32_t stage = track ? track->StageNumber() : 0;
    const bool isChallenge = track && track->IsChallengeMode();
    if (!track)
        Log::Error("no track registered; the run is settled for stage 0");
    // Stars are recorded before the check for death, so a run that ended in DEAD still keeps the
    // stars it earned.
    if (!isChallenge)
        StarInventory::Instance().AddStar(stage, stars);

    if (m_objRunningData->CurrentState() == zib::RunningData::State::DEAD || isChallenge)
        return;
    // The stored value is the stage number plus one. With ClearTopStage at 5, a replay of stage 4
    // ends here without a task event, while stage 5 stores 6 and logs Stage_Clear_6. Stage 15
    // would store 16, which is no milestone, and log nothing.
    if (stage < info.ClearTopStage())
        return;
    UserTaskManager::Instance().OnStageClear();
    const int32_t cleared = stage + 1;
    info.SetMyTopStage(cleared);
    if (std::find(kStageClearMilestones.begin(), kStageClearMilestones.end(), cleared) !=
        kStageClearMilestones.end())
        IAnalyticsEvent::Log(StrCat("Stage_Clear_", cleared));
}

} // namespace zib
