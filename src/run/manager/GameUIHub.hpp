#pragma once

#include <cstdint>

#include "data/hooks/Hook.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The run's view of the screens' run hub. The screens (a layer above) own the hub; the run reports score,
// pickups, death and the end of a stage through this interface and listens to the hub's run events below.
// The screens' GameUIManager installs itself with Hook<IGameUIManager>::Install; with nothing installed every
// report is dropped (the run still plays). Tests install doubles (tests/support).
class IGameUIManager {
public:
    virtual ~IGameUIManager() = default;

    virtual void AddRunningScore(float fDeltaDistance) = 0;
    virtual void ObtainCoin() = 0;
    virtual void ObtainGoldPocketCoin(int32_t nAddGoldPocketCoin) = 0;
    virtual void ObtainSpecialCoin() = 0;
    virtual void ObtainLetter() = 0;
    virtual void ObtainItem(int32_t nID) = 0;
    virtual void CancelRunningItem(int32_t nID) = 0;
    virtual void OnZibDead() = 0;
    // The stage-finish sequence has played out: settle and show the result.
    virtual void StartGameResult() = 0;
    virtual void OnStartGoldPocket() = 0;
    // The runner's stage finish cleared its modes: the HUD's timed-item slots go too.
    virtual void ResetRunningItems() = 0;
    // A ride was asked for and refused: the HUD greys its vehicle button.
    virtual void UseDisableVehicle() = 0;
    // The pause screen's component is active and enabled (it stays so while the run screens are open; only
    // its panel is shown and hidden). While it is, the runner leaves the time scale alone.
    virtual bool IsPausePopupActive() const = 0;

    static IGameUIManager* Get() { return Hook<IGameUIManager>::Get(); }
};

// The run events the hub raises (and the lobby's, which the run also follows). The screens raise them; the run
// manager, the sound manager and the input listen. Subscribers are scene components (Component::Listen), so a
// scene load or restart leaves no stale handler behind.
class GameUIEvents {
public:
    static engine::Event<>& OnStartRunning();
    static engine::Event<>& OnPauseRunning();
    static engine::Event<>& OnResumeRunning();
    static engine::Event<>& OnContinueRunning();
    static engine::Event<>& OnFinishRunning();
    static engine::Event<int32_t>& OnExpireRunningItem();
    // UIManager: the lobby was entered.
    static engine::Event<>& OnStartLobby();
    // LobbyUIManager: the lobby's main panel came on top / went under another panel.
    static engine::Event<>& Event_OnLobbyMainShow();
    static engine::Event<>& Event_OnLobbyMainHide();
    // Drops every handler (tests between fixtures).
    static void ClearAll();
};

} // namespace zib
