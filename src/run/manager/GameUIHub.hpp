#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/hooks/Hook.hpp"
#include "engine/core/Event.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The run's view of the screens' run hub. The screens (a layer above) own the hub; the run reports score,
// pickups, death and the end of a stage through this interface and listens to the hub's run events below.
// The screens install their hub with Hook<IGameUIManager>::Install; until then nothing is installed and every
// report is dropped (the run still plays).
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
    virtual void OnNearMiss() = 0;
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

// A hub that writes down what the run reported, for tests; optionally it forwards each report to the run data
// as the real hub does (GameDataManager), so settlement figures can be checked too.
class RecordingGameUIManager : public IGameUIManager {
public:
    struct Call {
        std::string name; // "ObtainCoin", "ObtainItem", ...
        float value = 0.0f;
    };

    bool forwardToGameData = false;
    bool pausePopupActive = false;

    void AddRunningScore(float fDeltaDistance) override;
    void ObtainCoin() override;
    void ObtainGoldPocketCoin(int32_t n) override;
    void ObtainSpecialCoin() override;
    void ObtainLetter() override;
    void ObtainItem(int32_t nID) override;
    void CancelRunningItem(int32_t nID) override;
    void OnZibDead() override;
    void StartGameResult() override;
    void OnStartGoldPocket() override;
    void OnNearMiss() override;
    void UseDisableVehicle() override;
    bool IsPausePopupActive() const override { return pausePopupActive; }

    // Every call but AddRunningScore, in order (the score comes every frame; it is summed instead).
    const std::vector<Call>& calls() const { return m_calls; }
    int Count(const std::string& name) const;
    double totalScore() const { return m_totalScore; }
    void Clear();

private:
    void Record(const char* name, float value = 0.0f);

    std::vector<Call> m_calls;
    double m_totalScore = 0.0;
};

} // namespace zib
