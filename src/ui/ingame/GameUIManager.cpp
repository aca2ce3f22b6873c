/*
 * Drives a run from its start to its result and passes its reports on to the data managers.
 * StartGame opens the HUD and raises the start event; OnZibDead leads to the continue offer, whose
 * answer goes to TryContinue or FinishRunning. FinishRunning settles the run once, then the result
 * screen follows either the review prompt's answer or CheckInterstitial. Pause and Resume change
 * the run in GameDataManager before they raise their event, so listeners come second. StartGame
 * and TryContinue inhibit stored writes; OnZibDead and ReturnToLobby allow them again.
 */
#include "ui/ingame/GameUIManager.hpp"

#include <limits>
#include <string>

#include "data/content/EtcConfigManager.hpp"
#include "data/hooks/IAnalyticsEvent.hpp"
#include "data/hooks/IRunState.hpp"
#include "data/item/Inventory.hpp"
#include "data/item/ItemPredefinedId.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/prefs/PlayerPrefsLong.hpp"
#include "data/prefs/SharedData.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/progress/WeeklyEventManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "data/store/MysteryBoxManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "engine/platform/Services.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "ui/frame/BackButtonHandler.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/UIManager.hpp"
#include "ui/ingame/Continue.hpp"
#include "ui/ingame/Countdown.hpp"
#include "ui/ingame/Pause.hpp"
#include "ui/ingame/Result.hpp"
#include "ui/ingame/Running.hpp"
#include "ui/ingame/StageNotice.hpp"

namespace zib {

namespace {

constexpr int32_t Id(ITEM_PREDEFINED_ID id) { return static_cast<int32_t>(id); }

// The review prompt shows once, after the player has cleared more than this many stages.
constexpr int64_t kReviewAfterClearedStages = 4;
// The play count stops at this value, since one more would overflow int32_t.
constexpr int32_t kMaxPlayCount = std::numeric_limits<int32_t>::max();
constexpr const char* kStorePageSetting = "app.application_id";
constexpr const char* kDefaultApplicationId = "com.zibrun.game";

// Null when there is no run, so callers test it before use.
RunningData* CurrentRun() { return GameDataManager::Instance().RunningData(); }

PlayerPrefsManager& Prefs() { return PlayerPrefsManager::Instance(); }

} // namespace

void GameUIManager::Awake()
{
    s_instance = this;
    Listen(Countdown::OnFinishCountdown, [this] { OnFinish_ResumeCountdown(); });
    // The component is the run's hub while it lives; the hook holds it without owning it.
    m_installedHub = std::shared_ptr<IGameUIManager>(static_cast<IGameUIManager*>(this), [](IGameUIManager*) {});
    Hook<IGameUIManager>::Install(m_installedHub);
}

void GameUIManager::OnDestroy()
{
    // Another hub may have taken the hook or the instance since Awake. Each is cleared only if it
    // still points to this component, so a newer hub stays in place.
    if (Hook<IGameUIManager>::Get() == static_cast<IGameUIManager*>(this))
        Hook<IGameUIManager>::Reset();
    m_installedHub.reset();
    if (s_instance.get() == this)
        s_instance = nullptr;
}

// Drops the handlers of the run events and the instance. The hook is not touched here; OnDestroy
// resets it.
void GameUIManager::DataClear()
{
    OnStartRunning().Clear();
    OnPauseRunning().Clear();
    OnResumeRunning().Clear();
    OnContinueRunning().Clear();
    OnFinishRunning().Clear();
    OnExpireRunningItem().Clear();
    s_instance = nullptr;
}

// ------------------------------------------------------------------------------------------ screen switching

void GameUIManager::OpenGameUI()
{
    if (i_cvsGame)
        i_cvsGame->SetActive(true);
}

void GameUIManager::CloseGameUI()
{
    // The run's own screens above the HUD leave first, quietly: their back actions would resume, settle or
    // navigate, and this is already the way out.
    if (i_objResultUI)
        i_objResultUI->Close();
    // Dismiss gives no answer, so OnClose_Continue does not run and leaving does not settle the
    // run.
    if (i_objContinue)
        i_objContinue->Dismiss();
    if (i_objPauseUI)
        i_objPauseUI->Close();
    if (i_objStageNotice)
        i_objStageNotice->Close();
    if (i_objCountdown)
        i_objCountdown->Close();
    // The HUD goes last and only if it is open: it is the target handed to the back handler, so
    // that call comes before its own Close.
    if (Running* hud = i_objRunningUI.get(); hud && hud->IsOpen()) {
        if (BackButtonHandler* back = BackButtonHandler::Instance())
            back->BackObjsUpperTarget(hud);
        hud->Close();
    }
    if (i_cvsGame)
        i_cvsGame->SetActive(false);
}

void GameUIManager::StartGame(bool bRestart)
{
    // Cleared before any screen or listener runs. Left true from the run before, it would make
    // FinishRunning return at once and the new run would never reach its result.
    m_bRunFinished = false;
    Prefs().Inhibit_UpdatePlayerPrefs();
    if (Running* hud = i_objRunningUI.get()) {
        // On a restart the HUD may still be open from the last run, so it is closed first and Open
        // starts from a closed screen.
        if (bRestart)
            hud->Close();
        hud->Open();
    }
    if (i_objStageNotice)
        i_objStageNotice->Open(StageNotice::State::START);
    if (i_objPauseUI)
        i_objPauseUI->CloseForce();
    if (i_objCountdown)
        i_objCountdown->Close();
    if (i_objResultUI)
        i_objResultUI->CloseForce();
    // The tasks hear of the start before the event is raised, so its listeners run with the task
    // manager already told.
    UserTaskManager::Instance().OnStartRunning();
    StartRoutine(RaiseStartRunning(), "StartRunning");
}

engine::Routine GameUIManager::RaiseStartRunning()
{
    // The first step runs inside StartGame: every listener has seen the start before it returns.
    OnStartRunning().Raise();
    co_await engine::NextFrame();
}

void GameUIManager::ReturnToLobby()
{
    // The game is closed before writes are allowed and before the lobby starts. FinishRunning is
    // not part of this path, so leaving raises no finish event and adds nothing to the play count.
    GameDataManager::Instance().CloseGame();
    // A run left from the pause screen held its writes back; the lobby's changes must reach the store (and
    // the cloud save's table) from now on.
    if (!Prefs().IsAllowUpdatePlayerPrefs())
        Prefs().Allow_UpdatePlayerPrefs(true);
    if (UIManager* ui = UIManager::Instance())
        ui->StartLobby();
}

bool GameUIManager::IsContinueOpen() const { return i_objContinue && i_objContinue->IsOpen(); }

// Does nothing unless the offer is open, so a caller need not check first.
void GameUIManager::ResetContinue(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime)
{
    if (IsContinueOpen())
        i_objContinue->Reset(lRemainKey, lKeyForContinue, fInhibitBackButtonTime);
}

// ------------------------------------------------------------------------------------------------- run flow

void GameUIManager::OnClick_Pause() { Pause(); }

void GameUIManager::Pause()
{
    GameDataManager::Instance().PauseRunning();
    OnPauseRunning().Raise();
}

void GameUIManager::OnClick_Resume()
{
    // The run stays paused until the countdown raises OnFinishCountdown, which Awake ties to
    // Resume. A scene without a countdown resumes at once.
    if (i_objCountdown)
        i_objCountdown->StartResumeCountDown();
    else
        Resume();
}

void GameUIManager::OnFinish_ResumeCountdown() { Resume(); }

void GameUIManager::Resume()
{
    GameDataManager::Instance().ResumeRunning();
    OnResumeRunning().Raise();
}

void GameUIManager::OnApplicationPause(bool isPause)
{
    // Going to the background pauses a run under way; coming back leaves it paused.
    if (!isPause)
        return;
    const RunningData* run = CurrentRun();
    // A run in any state but RUNNING raises no pause event here, and neither does the tutorial.
    if (run && run->CurrentState() == RunningData::State::RUNNING &&
        IRunState::Current() != IRunState::STATE::PLAYING_TUTORIAL)
        Pause();
}

void GameUIManager::OnZibDead()
{
    // Writes are allowed first, so what the death changes in the data is no longer held back.
    Prefs().Allow_UpdatePlayerPrefs(true);
    GameDataManager::Instance().ZibDead();
    if (i_objRunningUI)
        i_objRunningUI->OnZibDead();
    OpenContinueUI();
}

void GameUIManager::OpenContinueUI()
{
    const RunningData* run = CurrentRun();
    // With no offer screen or no run there is nothing to ask, so the run ends as if the offer had
    // been declined.
    if (!i_objContinue || !run) {
        FinishRunning();
        return;
    }
    // The callback is stored in the offer and may be called after this component is gone, so it
    // holds a Ref and tests it before use.
    engine::Ref<GameUIManager> self(this);
    i_objContinue->Init(
        [self](bool bContinue) {
            if (self)
                self->OnClose_Continue(bContinue);
        },
        Inventory::Instance().GetItemCount(ITEM_PREDEFINED_ID::PEANUT), run->KeyForContinue(), kContinueTapGuard);
}

void GameUIManager::OnClose_Continue(bool bContinue)
{
    if (bContinue)
        TryContinue();
    else
        FinishRunning();
}

void GameUIManager::TryContinue()
{
    // The outcome of ContinueRunning decides: on false the run is finished like a declined offer,
    // and none of the steps below happen.
    if (!GameDataManager::Instance().ContinueRunning()) {
        Log::Warning("not enough keys for continue");
        FinishRunning();
        return;
    }
    // The run goes on, so writes are held back again as in StartGame, until the next death or the
    // return to the lobby.
    Prefs().Inhibit_UpdatePlayerPrefs();
    MyInfo& info = MyInfo::Instance();
    // Counters read back from the store may sit at their limit: they stop there rather than wrap.
    const int64_t continues = info.m_pplFirbase_ContinueCnt->Value();
    if (continues < std::numeric_limits<int64_t>::max())
        info.m_pplFirbase_ContinueCnt->SetValue(continues + 1);
    // The event name carries the total with this continue included: with 6 stored before, it logs
    // Stage_Continue_7.
    IAnalyticsEvent::Log("Stage_Continue_" + std::to_string(info.m_pplFirbase_ContinueCnt->Value()));
    if (i_objRunningUI)
        i_objRunningUI->ContinueRunning();
    OnContinueRunning().Raise();
}

void GameUIManager::StartGameResult() { FinishRunning(); }

void GameUIManager::FinishRunning()
{
    if (m_bRunFinished) {
        Log::Warning("GameUIManager: the run has finished already; its second end is ignored");
        return;
    }
    // Set before the finish event is raised, so a listener that leads back into FinishRunning is
    // turned away and the run is not settled twice.
    m_bRunFinished = true;
    {
        // The settlement and the progress the run's end makes (missions, awards, the play count) reach the
        // disk in one commit, not one per value.
        engine::KeyValueStore::Batch oneCommit(engine::KeyValueStore::Main());
        // The listeners run before the coins are read, so OnEndRunning gets the run's coins as the
        // listeners left them. Without a run it gets 0.
        OnFinishRunning().Raise();
        const RunningData* run = CurrentRun();
        UserTaskManager::Instance().OnEndRunning(run ? run->Coin() : 0);
        // Raised before CheckInterstitial reads it, so the ad schedule counts the run that has
        // just ended.
        if (SharedData* shared = SharedData::Instance(); shared && shared->gamePlayCount() < kMaxPlayCount)
            shared->SetGamePlayCount(shared->gamePlayCount() + 1);
    }
    // The batch has closed by here, so the commit does not wait for the prompt or the ad. A run
    // that opens the prompt shows no interstitial.
    if (!CheckReviewPopup())
        StartRoutine(CheckInterstitial(), "CheckInterstitial");
}

bool GameUIManager::CheckReviewPopup()
{
    SharedData* shared = SharedData::Instance();
    // With the limit at 4, a top cleared stage of 4 is turned away and 5 is the first to prompt.
    if (!shared || shared->isReviewOpen() || MyInfo::Instance().ClearTopStage() <= kReviewAfterClearedStages)
        return false;
    ConfirmPopup* confirm = ConfirmPopup::Instance();
    if (!confirm)
        return false;
    // Marked only once the popup is known to exist: without one, the prompt is left for a later
    // run.
    shared->SetReviewOpen(true);
    engine::Ref<GameUIManager> self(this);
    confirm->Open("", LocalizationManager::Instance().GetText("UI", "NOTIFY_REVIEW"),
                  [self](ConfirmPopup::RESULT result) {
                      if (result == ConfirmPopup::RESULT::OK) {
                          const std::string id = engine::Settings::GetString(kStorePageSetting, kDefaultApplicationId);
                          if (!engine::Services::GetUrlOpener().Open("market://details?id=" + id))
                              Log::Warning("the store page could not be opened");
                      }
                      // Both answers lead to the result, whether or not the store page opened.
                      if (self)
                          self->OpenResult();
                  },
                  ConfirmPopup::BUTTON_TYPE::CANCEL_OK);
    return true;
}

// Decides whether an ad is due, waits for it to end and opens the result. When none is due no wait
// is reached, and the result opens in the same step.
engine::Routine GameUIManager::CheckInterstitial()
{
    SharedData* shared = SharedData::Instance();
    SoundManager* sound = SoundManager::Instance();
    // The effects go quiet for the ad without touching the player's stored switch.
    if (sound)
        sound->SetAdMute(true);
    const EtcConfigManager& config = EtcConfigManager::Instance();
    const int32_t first = config.GetInteger("AdInterstitial_FirstOpen_GamPlayCount");
    const int32_t every = config.GetInteger("AdInterstitial_GamePlayCount");
    const int32_t played = shared ? shared->gamePlayCount() : 0;
    bool show = false;
    // Say the first-open count is 5 and the interval 3. Play 5 takes the second branch and sets
    // the flag; after that plays 8, 11 and 14 are due, as (8 - 5) % 3 is 0. The subtraction is
    // done in 64 bits so that extreme settings cannot overflow it.
    if (shared && shared->isAdInterstitialFirstOpen()) {
        // An interval of zero or less never shows.
        show = every > 0 && (int64_t{played} - first) % every == 0;
    } else if (shared && played >= first) {
        shared->SetAdInterstitialFirstOpen(true);
        show = true;
    }
    // This overrides the schedule above: no interstitial shows until the review prompt has been
    // opened.
    if (!shared || !shared->isReviewOpen())
        show = false;
    IAdManager* ads = Hook<IAdManager>::Get();
    if (show && ads) {
        // The flag is shared with the callback, which may come after this routine has been
        // stopped; a plain local would be gone by then. A callback made at once ends the wait
        // before its first frame.
        auto waiting = std::make_shared<bool>(true);
        ads->CheckAndShowInterstitialAds([waiting] { *waiting = false; });
        while (*waiting)
            co_await engine::EndOfFrame();
    }
    // Looked up again rather than reusing the pointer from the start, since the sound manager may
    // have gone during the wait.
    if (SoundManager* after = SoundManager::Instance())
        after->SetAdMute(false);
    OpenResult();
}

void GameUIManager::OpenResult()
{
    if (i_objResultUI)
        i_objResultUI->Open();
}

// -------------------------------------------------------------------------------------------- run's reports

void GameUIManager::AddRunningScore(float fDeltaDistance) { GameDataManager::Instance().AddRunningScore(fDeltaDistance); }

void GameUIManager::ObtainCoin() { GameDataManager::Instance().AddCoin(1); }

void GameUIManager::ObtainGoldPocketCoin(int32_t nAddGoldPocketCoin)
{
    GameDataManager::Instance().AddGoldPocketCoin(nAddGoldPocketCoin);
}

void GameUIManager::ObtainSpecialCoin() { GameDataManager::Instance().AddSpecialCoin(1); }

void GameUIManager::ObtainLetter() { DailyMissionDataManager::Instance().ObtainOneLetter(); }

void GameUIManager::ObtainItem(int32_t nID)
{
    Log::Info("Obtain Running Item : ", nID);
    // Some pickups are stored in the inventory or as a mystery box, others take effect in the run.
    // An id without a case changes nothing here, but is still reported to the task manager below.
    switch (static_cast<ITEM_PREDEFINED_ID>(nID)) {
    case ITEM_PREDEFINED_ID::PEANUT:
    case ITEM_PREDEFINED_ID::T_MEGA_HEAD_START:
    case ITEM_PREDEFINED_ID::T_2X_OBTAIN_START:
        Inventory::Instance().AddItem(nID, 1);
        break;
    case ITEM_PREDEFINED_ID::T_RANDOM_BOX:
        MysteryBoxManager::Instance().PushMysteryBox(MysteryBoxManager::MysteryBoxType::COMMON);
        break;
    case ITEM_PREDEFINED_ID::II_BOOSTER:
    case ITEM_PREDEFINED_ID::II_SHOES:
    case ITEM_PREDEFINED_ID::II_VACUUM_CLEANER:
    case ITEM_PREDEFINED_ID::II_CATBOX:
    case ITEM_PREDEFINED_ID::II_2X_OBTAIN:
        GameDataManager::Instance().ObtainRunningItem(nID);
        break;
    case ITEM_PREDEFINED_ID::WEEKLY_EVENT_ITEM:
        WeeklyEventManager::Instance().ObtainItem();
        break;
    default:
        break;
    }
    UserTaskManager::Instance().OnObtainItem(nID, 1);
}

void GameUIManager::CancelRunningItem(int32_t nID)
{
    Log::Info("Cancel Running Item : ", nID);
    GameDataManager::Instance().CancelRunningItem(nID);
}

// GameDataManager is told first, so handlers of the event find the expiry already passed on.
// CancelRunningItem, by contrast, raises no event.
void GameUIManager::ExpireRunningItem(int32_t nID)
{
    Log::Info("Expire Running Item : ", nID);
    GameDataManager::Instance().ExpireRunningItem(nID);
    OnExpireRunningItem().Raise(nID);
}

void GameUIManager::FinishInhibitItem(int32_t nID) { GameDataManager::Instance().FinishInhibitItem(nID); }

void GameUIManager::OnStartGoldPocket()
{
    if (i_objRunningUI)
        i_objRunningUI->OnStartGoldPocket();
}

void GameUIManager::ResetRunningItems()
{
    if (i_objRunningUI)
        i_objRunningUI->ResetItems();
}

void GameUIManager::UseDisableVehicle()
{
    if (i_objRunningUI)
        i_objRunningUI->UseDisableVehicle();
}

// False too when the scene has no pause screen.
bool GameUIManager::IsPausePopupActive() const { return i_objPauseUI && i_objPauseUI->isActiveAndEnabled(); }

} // namespace zib
