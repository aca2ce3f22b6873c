#include "run/scene/StandInRunHub.hpp"

#include "data/content/StageDataManager.hpp"
#include "data/prefs/PlayerPrefsManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"
#include "data/progress/MyInfo.hpp"
#include "data/run/GameDataManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

void StandInRunHub::Awake()
{
    // The component is the hub while it lives; the hook holds it without owning it.
    m_installed = std::shared_ptr<IGameUIManager>(static_cast<IGameUIManager*>(this), [](IGameUIManager*) {});
    Hook<IGameUIManager>::Install(m_installed);
}

void StandInRunHub::OnDestroy()
{
    // Another hub may have been installed since; only this one's own entry is removed.
    if (Hook<IGameUIManager>::Get() == static_cast<IGameUIManager*>(this))
        Hook<IGameUIManager>::Reset();
    m_installed.reset();
}

void StandInRunHub::Start()
{
    GameUIEvents::OnStartLobby().Raise();
    StartRun();
}

void StandInRunHub::StartRun()
{
    DynamicPlatform* track = DynamicPlatform::Instance();
    if (track) {
        // The stage after the last one cleared, as the lobby's start button picks it.
        const int32_t stages = StageDataManager::Instance().GetMaximumNumberOfStages();
        const int64_t cleared = MyInfo::Instance().ClearTopStage();
        track->current_stageID_ = static_cast<int>(engine::Mathf::Clamp(static_cast<float>(cleared), 0.0f,
                                                                       static_cast<float>(stages > 0 ? stages - 1 : 0)));
        const std::string problem = track->RunStartProblem();
        if (!problem.empty()) {
            engine::Log::Error("the run cannot start: ", problem);
            return;
        }
    }
    GameDataManager::Instance().NewGame();
    // The run holds progress back from its start until a death or the settlement (which flush it), as the
    // screens' hub will: a frame of the run never writes to the store.
    PlayerPrefsManager::Instance().Inhibit_UpdatePlayerPrefs();
    ++runsStarted;
    m_finishing = false;
    GameUIEvents::OnStartRunning().Raise();
}

engine::Routine StandInRunHub::FinishAndRestart()
{
    co_await engine::RealSeconds(restartDelay);
    GameUIEvents::OnFinishRunning().Raise();
    GameDataManager::Instance().FinishGame();
    StartRun();
}

void StandInRunHub::OnZibDead()
{
    // What the run gathered is kept at once, whatever the continue offer then brings.
    PlayerPrefsManager::Instance().Allow_UpdatePlayerPrefs(true);
    GameDataManager::Instance().ZibDead();
    if (!m_finishing) {
        m_finishing = true;
        StartRoutine(FinishAndRestart(), "FinishAndRestart");
    }
}

void StandInRunHub::StartGameResult()
{
    if (!m_finishing) {
        m_finishing = true;
        StartRoutine(FinishAndRestart(), "FinishAndRestart");
    }
}

void StandInRunHub::AddRunningScore(float fDeltaDistance) { GameDataManager::Instance().AddRunningScore(fDeltaDistance); }
void StandInRunHub::ObtainCoin() { GameDataManager::Instance().AddCoin(1); }
void StandInRunHub::ObtainGoldPocketCoin(int32_t n) { GameDataManager::Instance().AddGoldPocketCoin(n); }
void StandInRunHub::ObtainSpecialCoin() { GameDataManager::Instance().AddSpecialCoin(1); }
// Letters go to the daily mission data, unlike the other reports here, which go to the run data.
void StandInRunHub::ObtainLetter() { DailyMissionDataManager::Instance().ObtainOneLetter(); }
void StandInRunHub::ObtainItem(int32_t nID) { GameDataManager::Instance().ObtainRunningItem(nID); }
void StandInRunHub::CancelRunningItem(int32_t nID) { GameDataManager::Instance().CancelRunningItem(nID); }

} // namespace zib
