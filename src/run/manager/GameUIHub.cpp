/*
 * Keeps one shared set of run and lobby events and gives each out by reference, so code that
 * raises an event and code that listens to it meet on the same object. The second half is a
 * recording hub: its overrides write a named entry to a call list, or add to a running score
 * total, and the game data calls are made only while forwardToGameData is set. The entry is
 * written before the forward, so the list follows the order in which the run reported.
 */
#include "run/manager/GameUIHub.hpp"

#include <algorithm>

#include "data/run/GameDataManager.hpp"
#include "data/progress/DailyMissionDataManager.hpp"

namespace zib {

namespace {

struct HubEvents {
    engine::Event<> startRunning, pauseRunning, resumeRunning, continueRunning, finishRunning;
    engine::Event<int32_t> expireRunningItem;
    engine::Event<> startLobby, lobbyMainShow, lobbyMainHide;
};

HubEvents& Events()
{
    // Built on the first call, so a handler can subscribe at any point in start-up without
    // depending on the order in which other statics are set up.
    static HubEvents s_events;
    return s_events;
}

} // namespace

engine::Event<>& GameUIEvents::OnStartRunning() { return Events().startRunning; }
engine::Event<>& GameUIEvents::OnPauseRunning() { return Events().pauseRunning; }
engine::Event<>& GameUIEvents::OnResumeRunning() { return Events().resumeRunning; }
engine::Event<>& GameUIEvents::OnContinueRunning() { return Events().continueRunning; }
engine::Event<>& GameUIEvents::OnFinishRunning() { return Events().finishRunning; }
engine::Event<int32_t>& GameUIEvents::OnExpireRunningItem() { return Events().expireRunningItem; }
engine::Event<>& GameUIEvents::OnStartLobby() { return Events().startLobby; }
engine::Event<>& GameUIEvents::Event_OnLobbyMainShow() { return Events().lobbyMainShow; }
engine::Event<>& GameUIEvents::Event_OnLobbyMainHide() { return Events().lobbyMainHide; }

void GameUIEvents::ClearAll()
{
    // Each event is cleared by name, so an event added to HubEvents needs its own line here or its
    // handlers outlive the clearing.
    HubEvents& e = Events();
    e.startRunning.Clear();
    e.pauseRunning.Clear();
    e.resumeRunning.Clear();
    e.continueRunning.Clear();
    e.finishRunning.Clear();
    e.expireRunningItem.Clear();
    e.startLobby.Clear();
    e.lobbyMainShow.Clear();
    e.lobbyMainHide.Clear();
}

void RecordingGameUIManager::Record(const char* name, float value)
{
    m_calls.push_back({name, value});
}

int RecordingGameUIManager::Count(const std::string& name) const
{
    // Compares whole names, case included; a name that was not recorded gives 0.
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.name == name; }));
}

void RecordingGameUIManager::Clear()
{
    m_calls.clear();
    // The two public flags are left as they are, so a hub set to forward goes on forwarding after
    // a clear.
    m_totalScore = 0.0;
}

void RecordingGameUIManager::AddRunningScore(float fDeltaDistance)
{
    m_totalScore += fDeltaDistance;
    if (forwardToGameData)
        GameDataManager::Instance().AddRunningScore(fDeltaDistance);
}

void RecordingGameUIManager::ObtainCoin()
{
    Record("ObtainCoin");
    if (forwardToGameData)
        GameDataManager::Instance().AddCoin(1);
}

void RecordingGameUIManager::ObtainGoldPocketCoin(int32_t n)
{
    // The amount is stored as a float, which is exact for whole numbers up to 16,777,216; the
    // forwarded value stays an integer.
    Record("ObtainGoldPocketCoin", static_cast<float>(n));
    if (forwardToGameData)
        GameDataManager::Instance().AddGoldPocketCoin(n);
}

void RecordingGameUIManager::ObtainSpecialCoin()
{
    Record("ObtainSpecialCoin");
    if (forwardToGameData)
        GameDataManager::Instance().AddSpecialCoin(1);
}

void RecordingGameUIManager::ObtainLetter()
{
    Record("ObtainLetter");
    // Letters belong to the daily mission data, unlike the other forwarded reports, which go to
    // GameDataManager.
    if (forwardToGameData)
        DailyMissionDataManager::Instance().ObtainOneLetter();
}

void RecordingGameUIManager::ObtainItem(int32_t nID)
{
    Record("ObtainItem", static_cast<float>(nID));
    if (forwardToGameData)
        GameDataManager::Instance().ObtainRunningItem(nID);
}

void RecordingGameUIManager::CancelRunningItem(int32_t nID)
{
    Record("CancelRunningItem", static_cast<float>(nID));
    if (forwardToGameData)
        GameDataManager::Instance().CancelRunningItem(nID);
}

void RecordingGameUIManager::OnZibDead()
{
    Record("OnZibDead");
    if (forwardToGameData)
        GameDataManager::Instance().ZibDead();
}

// These four are recorded and nothing more; forwardToGameData has no effect on them.
void RecordingGameUIManager::StartGameResult() { Record("StartGameResult"); }
void RecordingGameUIManager::OnStartGoldPocket() { Record("OnStartGoldPocket"); }
void RecordingGameUIManager::OnNearMiss() { Record("OnNearMiss"); }
void RecordingGameUIManager::UseDisableVehicle() { Record("UseDisableVehicle"); }

} // namespace zib
