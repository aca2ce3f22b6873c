/*
 * Keeps the in-run HUD in step with the run, mostly by events: Awake subscribes once, and each
 * handler rereads the run's data and rewrites its label or passes the item on to the item list.
 * Open clears what the last run left and paints the labels. m_bZibDead links the death, continue
 * and start calls to CanPause, which decides whether the pause button acts. A missing run or
 * widget is tolerated, with defaults shown or the step skipped.
 */
#include "ui/ingame/Running.hpp"

#include "data/hooks/IRunState.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/InventoryEventManager.hpp"
#include "data/item/Item.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/text/Format.hpp"
#include "run/manager/GameUIHub.hpp"
#include "ui/ingame/Countdown.hpp"
#include "ui/ingame/GameUIManager.hpp"
#include "ui/ingame/InGameItemList.hpp"
#include "ui/ingame/StageNotice.hpp"
#include "ui/ingame/StartingPointItemList.hpp"

namespace zib {

namespace {

constexpr int32_t kRideItem = static_cast<int32_t>(ITEM_PREDEFINED_ID::T_USE_RIDE);

RunningData* CurrentRun() { return GameDataManager::Instance().RunningData(); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

} // namespace

void Running::Awake()
{
    // Set before the base Awake, so the base finds a root even when the scene names none.
    if (!i_objRoot)
        i_objRoot = i_objRunningUI;
    UIScreen::Awake();
    Listen(GameUIEvents::OnStartRunning(), [this] { OnStartRunning(); });
    Listen(Countdown::OnFinishCountdown, [this] {
        if (i_objInputBlockForCountdown)
            i_objInputBlockForCountdown->SetActive(false);
    });
    Listen(GameDataManager::OnChangeCoin, [this] { UpdateUI_Coin(); });
    Listen(GameDataManager::OnChangeScore, [this] { UpdateUI_Score(); });
    Listen(GameDataManager::OnChangeScoreMultiplier, [this] { UpdateUI_ScoreMultiplier(); });
    Listen(GameDataManager::OnObtainRunningItem_NeedTimeoutGauge,
           [this](int32_t id, float duration) { OnObtainRunningItem_NeedTimeoutGauge(id, duration); });
    Listen(GameDataManager::OnCancelRunningItem, [this](int32_t id) { OnCancelRunningItem(id); });
    Listen(WeeklyEventManager::Event_OnObtainWeeklyEventItem, [this] { UpdateUI_WeeklyEventItemCount(); });
    // Registered for the ride item alone, which is why OnUseVehicle can pass kRideItem without
    // checking which item it was given.
    m_useRideListener = Inventory::Instance().EventManager().AddListener<&Running::OnUseVehicle>(
        InventoryEventType::CONSUME, kRideItem, this);
    if (i_objInputBlockForCountdown)
        i_objInputBlockForCountdown->SetActive(false);
}

void Running::Open()
{
    UIScreen::Open();
    if (i_objInGameItemList)
        i_objInGameItemList->Reset();
    if (i_objStartingPointItemList)
        i_objStartingPointItemList->Reset();
    if (i_objGoldPocketTap)
        i_objGoldPocketTap->SetActive(false);
    // The listeners answer changes only, so the labels are painted here once to replace the
    // previous run's values.
    UpdateUI_ScoreMultiplier();
    UpdateUI_Score();
    UpdateUI_Coin();
    UpdateUI_WeeklyEventItemCount();
    SetText(i_txtStage, StageNotice::StageLabel());
}

void Running::OnStartRunning()
{
    // Without this, a run started after a death that was not continued would refuse to pause.
    m_bZibDead = false;
    if (i_objStartingPointItemList)
        i_objStartingPointItemList->SetData();
}

void Running::UpdateUI_Coin()
{
    const RunningData* run = CurrentRun();
    SetText(i_txtCoin, std::to_string(run ? run->Coin() : 0));
}

void Running::UpdateUI_Score()
{
    const RunningData* run = CurrentRun();
    SetText(i_txtScore, std::to_string(run ? run->Score() : 0));
}

void Running::UpdateUI_ScoreMultiplier()
{
    const RunningData* run = CurrentRun();
    // Pads to two digits: 5 shows as 05 and 12 as 12; with no run it shows 01.
    SetText(i_txtScoreMultiplier, engine::Format("{0:00}", run ? run->ScoreMultiplier() : int64_t{1}));
}

void Running::UpdateUI_WeeklyEventItemCount()
{
    const WeeklyEventManager& weekly = WeeklyEventManager::Instance();
    SetText(i_txtWeeklyEventItemCount, engine::Format("{0}/{1}", weekly.ObtainItemCount(), weekly.TargetItemCount()));
}

bool Running::CanPause() const
{
    const RunningData* run = CurrentRun();
    // Pausing is refused after a death, in the tutorial and once the run has finished. With no
    // run, only the first two decide.
    return !m_bZibDead && IRunState::Current() != IRunState::STATE::PLAYING_TUTORIAL &&
           !(run && run->CurrentState() == RunningData::State::FiNISH_RUN);
}

void Running::OnClick_Pause()
{
    if (!CanPause())
        return;
    if (GameUIManager* hub = GameUIManager::Instance())
        hub->OnClick_Pause();
}

void Running::OnZibDead()
{
    m_bZibDead = true;
    // The item gauges are paused, not cleared, because ContinueRunning resumes them; the
    // starting-point list is reset and a continue does not refill it.
    if (i_objInGameItemList)
        i_objInGameItemList->OnPause_Running();
    if (i_objStartingPointItemList)
        i_objStartingPointItemList->Reset();
}

void Running::ContinueRunning()
{
    m_bZibDead = false;
    if (i_objInGameItemList)
        i_objInGameItemList->OnResume_Running();
}

void Running::OnStartGoldPocket()
{
    if (!i_objGoldPocketTap)
        return;
    // A second pocket within the wait restarts the hint; otherwise the first routine's timer would
    // hide it early.
    StopRoutine("GoldPocketTap");
    StartRoutine(ShowGoldPocketTap(), "GoldPocketTap");
}

engine::Routine Running::ShowGoldPocketTap()
{
    i_objGoldPocketTap->SetActive(true);
    co_await engine::Seconds(kGoldPocketTapSeconds);
    // Checked again because the object may have been destroyed during the wait.
    if (i_objGoldPocketTap)
        i_objGoldPocketTap->SetActive(false);
}

void Running::ResetItems()
{
    if (i_objInGameItemList)
        i_objInGameItemList->Reset();
}

void Running::UseDisableVehicle()
{
    const RunningData* run = CurrentRun();
    // The ride's times come from the run, so with no run there is nothing to show. The count is
    // read from the inventory, as no item is handed in here.
    if (i_objInGameItemList && run)
        i_objInGameItemList->AddDisableItem(kRideItem, run->RideTime(), run->RideCooltime(),
                                            Inventory::Instance().GetItemCount(kRideItem));
}

void Running::OnObtainRunningItem_NeedTimeoutGauge(int32_t nID, float fDuration)
{
    if (i_objInGameItemList)
        i_objInGameItemList->AddItem(nID, fDuration, 0.0f, -1);
}

void Running::OnCancelRunningItem(int32_t nID)
{
    if (i_objInGameItemList)
        i_objInGameItemList->CancelItem(nID);
}

void Running::OnUseVehicle(Item& item, int64_t)
{
    const RunningData* run = CurrentRun();
    // The count comes from the consumed item itself, while ride time and cooldown are those of the
    // current run.
    if (i_objInGameItemList && run)
        i_objInGameItemList->AddItem(kRideItem, run->RideTime(), run->RideCooltime(), item.Count());
}

} // namespace zib
