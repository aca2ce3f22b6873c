#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "run/manager/GameUIHub.hpp"
#include "ui/frame/ScreenFronts.hpp"

namespace zib {

class Continue;
class Countdown;
class Pause;
class Result;
class Running;
class StageNotice;

// The run's hub on the screens' side: it owns the game canvas and its screens (HUD, resume countdown, pause,
// continue offer, start banner, result), raises the run events, and is the one place the run's reports go
// (score, pickups, timed items, death, the stage's end). It decides the run's flow: start, pause and the
// 3-second countdown, death and the continue offer, the end with the review prompt or the interstitial, and
// the way back to the lobby.
//
// Stored values are held back from the start of a run until death, and again after a paid continue, so a run's
// frames never commit the store; the settlement writes everything in one commit. Leaving from the pause screen
// flushes what was held back (nothing of an abandoned run needs to stay unwritten).
class GameUIManager final : public Component, public IGameUIManager, public IGameUI {
public:
    // Scene values.
    engine::Ref<GameObject> i_cvsGame;
    engine::Ref<Running> i_objRunningUI;
    engine::Ref<Continue> i_objContinue;
    engine::Ref<zib::Pause> i_objPauseUI;
    engine::Ref<Countdown> i_objCountdown;
    engine::Ref<Result> i_objResultUI;
    engine::Ref<StageNotice> i_objStageNotice;

    // The guard of the continue offer against a tap meant for the run.
    static constexpr float kContinueTapGuard = 0.5f;

    GameUIManager() = default;
    GameUIManager(const GameUIManager&) = delete;

    // The last one created.
    static GameUIManager* Instance() { return s_instance.get(); }

    static engine::Event<>& OnStartRunning() { return GameUIEvents::OnStartRunning(); }
    static engine::Event<>& OnPauseRunning() { return GameUIEvents::OnPauseRunning(); }
    static engine::Event<>& OnResumeRunning() { return GameUIEvents::OnResumeRunning(); }
    static engine::Event<>& OnContinueRunning() { return GameUIEvents::OnContinueRunning(); }
    static engine::Event<>& OnFinishRunning() { return GameUIEvents::OnFinishRunning(); }
    static engine::Event<int32_t>& OnExpireRunningItem() { return GameUIEvents::OnExpireRunningItem(); }

    // Screen switching (IGameUI).
    void OpenGameUI() override;
    void CloseGameUI() override;
    void StartGame(bool bRestart) override;
    bool IsContinueOpen() const override;
    void ResetContinue(int64_t lRemainKey, int64_t lKeyForContinue, float fInhibitBackButtonTime) override;
    // Back to the lobby without settling (the pause screen's home, the result screen's buttons).
    void ReturnToLobby();

    // Run flow.
    void OnClick_Pause();
    void Pause();
    // Starts the 3-second countdown; the run resumes at its end.
    void OnClick_Resume();
    void OnFinish_ResumeCountdown();
    void Resume();
    void OpenContinueUI();
    void OnClose_Continue(bool bContinue);
    void TryContinue();
    void FinishRunning();
    // The one-time review prompt; true when it opened (the result screen follows its answer).
    bool CheckReviewPopup();

    // The run's reports (IGameUIManager). None checks the run's state.
    void AddRunningScore(float fDeltaDistance) override;
    void ObtainCoin() override;
    void ObtainGoldPocketCoin(int32_t nAddGoldPocketCoin) override;
    void ObtainSpecialCoin() override;
    void ObtainLetter() override;
    void ObtainItem(int32_t nID) override;
    void CancelRunningItem(int32_t nID) override;
    void OnZibDead() override;
    void StartGameResult() override;
    void OnStartGoldPocket() override;
    void ResetRunningItems() override;
    void UseDisableVehicle() override;
    bool IsPausePopupActive() const override;
    // From the HUD's timed-item slots.
    void ExpireRunningItem(int32_t nID);
    void FinishInhibitItem(int32_t nID);

    // The restart: the run events' handlers and the instance go.
    static void DataClear();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPause) override;

private:
    engine::Routine RaiseStartRunning();
    engine::Routine CheckInterstitial();
    void OpenResult();

    static inline engine::Ref<GameUIManager> s_instance;
    std::shared_ptr<IGameUIManager> m_installedHub;
    // The current run has finished: a second finish of it (the continue offer and the stage's end in one
    // frame) is ignored, so it is settled and shown once.
    bool m_bRunFinished = false;
};

} // namespace zib
