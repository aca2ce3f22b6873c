/*
 * Holds the nine run and lobby events in one shared object and hands out references to them, so
 * whoever raises an event and whoever listens meet at the same instance. Each accessor goes
 * through Events(). ClearAll empties the handler lists but keeps the event objects, so a reference
 * taken earlier stays valid.
 */
#include "run/manager/GameUIHub.hpp"


namespace zib {

namespace {

struct HubEvents {
    engine::Event<> startRunning, pauseRunning, resumeRunning, continueRunning, finishRunning;
    engine::Event<int32_t> expireRunningItem;
    engine::Event<> startLobby, lobbyMainShow, lobbyMainHide;
};

HubEvents& Events()
{
    // Built on the first call, so code that subscribes during static initialisation elsewhere
    // still finds constructed events.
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
    // An event added to HubEvents needs its own Clear below, or its handlers survive.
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

} // namespace zib
