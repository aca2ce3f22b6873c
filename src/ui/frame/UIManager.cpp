/*
 * Switches the game between lobby and run by closing one side's screens before opening the
 * other's, and carries a rewarded ad from request to result. Both sides are reached through
 * interfaces cast from scene components, so either may be absent and is checked before use. Run
 * data is created in StartGame before the run's screens open and is settled when the hub raises
 * the end of the run. An ad request and the routine that waits for it share one flag, which the
 * result callback sets.
 */
#include "ui/frame/UIManager.hpp"

#include "data/hooks/IDeviceNetwork.hpp"
#include "data/progress/UserTaskManager.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/sound/SoundManager.hpp"
#include "ui/frame/ConfirmPopup.hpp"
#include "ui/frame/LoadingIndicator.hpp"
#include "ui/frame/PopupManager.hpp"

namespace zib {

namespace {

LoadingIndicator* Indicator()
{
    PopupManager* popups = PopupManager::Instance();
    return popups ? popups->loadingIndicator() : nullptr;
}

} // namespace

engine::Event<>& UIManager::OnStartLobby() { return GameUIEvents::OnStartLobby(); }

void UIManager::Awake()
{
    s_instance = this;
    Listen(GameUIEvents::OnFinishRunning(), [this] { OnFinishRunning(); });
    // The component is the ad front while it lives; the hook holds it without owning it.
    m_installedFront = std::shared_ptr<IRewardAdFront>(static_cast<IRewardAdFront*>(this), [](IRewardAdFront*) {});
    Hook<IRewardAdFront>::Install(m_installedFront);
}

void UIManager::OnDestroy()
{
    // Reset only while this object is still the installed front, so a later UIManager that has
    // installed itself keeps the hook.
    if (Hook<IRewardAdFront>::Get() == static_cast<IRewardAdFront*>(this))
        Hook<IRewardAdFront>::Reset();
    m_installedFront.reset();
    if (s_instance.get() == this)
        s_instance = nullptr;
}

void UIManager::DataClear()
{
    OnStartLobby().Clear();
    s_instance = nullptr;
}

void UIManager::Start()
{
    if (i_cvsPopup)
        i_cvsPopup->SetActive(true);
    StartLobby();
}

// The cast gives null when the scene value is unset or its component does not implement the
// interface.
ILobbyUI* UIManager::LobbyUI() const { return dynamic_cast<ILobbyUI*>(i_objLobbyUI.get()); }

IGameUI* UIManager::GameUI() const { return dynamic_cast<IGameUI*>(i_objGameUI.get()); }

void UIManager::StartLobby()
{
    if (IGameUI* game = GameUI())
        game->CloseGameUI();
    if (ILobbyUI* lobby = LobbyUI())
        lobby->OpenLobbyUI();
    else
        Log::Error("UIManager: no lobby in the scene");
    // Raised after OpenLobbyUI has returned, and also when no lobby was found.
    OnStartLobby().Raise();
    UserTaskManager::Instance().OnEnterLobby();
}

void UIManager::StartGame(bool bRestart)
{
    // A second start from the lobby in the frame of the first (two taps on the start button, or on two stage
    // tiles, before the lobby has closed) would throw the new run's data away and start the run twice. A later
    // start is a new run, whatever state the previous one was left in.
    if (!bRestart) {
        // Two taps in frame 120 both give 121, so the second one matches the stored value and is
        // dropped if the run is under way; a start in frame 0 stores 1, which stays distinct from
        // the initial 0.
        const uint64_t frame = engine::Time::frameCount() + 1; // frame 0 exists; 0 here means "no start yet"
        const RunningData* run = GameDataManager::Instance().RunningData();
        if (frame == m_lobbyStartFrame && run && run->CurrentState() != RunningData::State::NOT_IN_GAME &&
            run->CurrentState() != RunningData::State::FiNISH_RUN) {
            Log::Warning("UIManager: a run started in this frame; the second start is ignored");
            return;
        }
        m_lobbyStartFrame = frame;
    }
    // Comes before the screens open, so they find the new run's data in place.
    GameDataManager::Instance().NewGame();
    IGameUI* game = GameUI();
    if (!bRestart) {
        if (ILobbyUI* lobby = LobbyUI())
            lobby->CloseLobbyUI();
        if (game)
            game->OpenGameUI();
    }
    if (game)
        game->StartGame(bRestart);
    else
        Log::Error("UIManager: no run screens in the scene; the run cannot start");
}

void UIManager::OnFinishRunning() { GameDataManager::Instance().FinishGame(); }

void UIManager::ShowAdRewardVideo(ON_REWARD_AD_RESULT callBack, bool isSound)
{
    LoadingIndicator* indicator = Indicator();
    if (indicator)
        indicator->Open();
    if (!DeviceIsOnline()) {
        if (indicator)
            indicator->Close();
        if (ConfirmPopup* confirm = ConfirmPopup::Instance())
            confirm->Open("", LocalizationManager::Instance().GetText("UI", "NOTIFY_NETWORK_CONNECT"), nullptr,
                          ConfirmPopup::BUTTON_TYPE::OK);
        return;
    }
    // Shared between the completion and the waiting routine, because both can outlive this call.
    auto ended = std::make_shared<bool>(false);
    if (isSound)
        if (SoundManager* sound = SoundManager::Instance())
            sound->StopBGM();
    // The flag is set before the caller's callback runs, but the routine reads it only at the end
    // of a frame, which is why the callback still comes before the indicator closes.
    auto completion = [ended, callBack = std::move(callBack)](eRewardAdResult result) {
        *ended = true;
        if (callBack)
            callBack(result);
    };
    // The wait starts first: an ad manager that answers inside the call still closes the indicator at the
    // end of this frame.
    StartRoutine(WaitForAdEnd(ended, isSound), "WaitForAdEnd");
    if (IAdManager* ads = Hook<IAdManager>::Get()) {
        ads->CheckAndShowRewardAds(std::move(completion));
    } else {
        Log::Error("UIManager: no ad manager installed; the ad is reported as not filled");
        completion(eRewardAdResult::NOFILL);
    }
}

engine::Routine UIManager::WaitForAdEnd(std::shared_ptr<bool> ended, bool isSound)
{
    // Waits for at least one end of frame even if the flag is already set, then checks once a
    // frame until it is.
    do
        co_await engine::EndOfFrame();
    while (!*ended);
    // Looked up again instead of being kept from the request, since the wait can span many frames
    // and the popup holder may have gone by then.
    if (LoadingIndicator* indicator = Indicator())
        indicator->Close();
    if (isSound)
        if (SoundManager* sound = SoundManager::Instance())
            sound->StartBGM();
}

void UIManager::D_HeyZib_StopAndLookAtMe()
{
    if (!i_tfmZib)
        return;
    engine::Vector3 e = i_tfmZib->localEulerAngles();
    e.y = 180.0f;
    i_tfmZib->SetLocalEulerAngles(e);
}

// Turns the model to yaw 0, keeping its other two angles, and freezes its animator until
// D_HeyZib_Resume sets the speed back to 1.
void UIManager::D_HeyZib_ReadyToRun()
{
    if (!i_tfmZib)
        return;
    engine::Vector3 e = i_tfmZib->localEulerAngles();
    e.y = 0.0f;
    i_tfmZib->SetLocalEulerAngles(e);
    D_HeyZib_Pause();
}

void UIManager::D_HeyZib_Pause()
{
    if (i_tfmZib)
        if (auto* animator = i_tfmZib->gameObject()->GetComponentInChildren<engine::Animator>(true))
            animator->SetSpeed(0.0f);
}

void UIManager::D_HeyZib_Resume()
{
    if (i_tfmZib)
        if (auto* animator = i_tfmZib->gameObject()->GetComponentInChildren<engine::Animator>(true))
            animator->SetSpeed(1.0f);
}

} // namespace zib
