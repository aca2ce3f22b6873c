#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "run/manager/GameUIHub.hpp"

namespace zib {

// The run hub until the screens exist: what the run reports goes to the run data as the screens' hub would
// send it, the selected stage starts at once, and after a death or a finish the run is settled and the stage
// starts again, so the run plays on by itself.
class StandInRunHub final : public engine::Component, public IGameUIManager {
public:
    StandInRunHub() = default;
    StandInRunHub(const StandInRunHub& other) : engine::Component(other), restartDelay(other.restartDelay) {}

    // Seconds (unscaled) between a death or the finish and the next run.
    float restartDelay = 1.5f;
    int runsStarted = 0;

    void AddRunningScore(float fDeltaDistance) override;
    void ObtainCoin() override;
    void ObtainGoldPocketCoin(int32_t n) override;
    void ObtainSpecialCoin() override;
    void ObtainLetter() override;
    void ObtainItem(int32_t nID) override;
    void CancelRunningItem(int32_t nID) override;
    void OnZibDead() override;
    void StartGameResult() override;
    void OnStartGoldPocket() override {}
    void OnNearMiss() override {}
    void UseDisableVehicle() override {}
    bool IsPausePopupActive() const override { return false; }

    // Opens the run data and raises the run start.
    void StartRun();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FinishAndRestart();

    std::shared_ptr<IGameUIManager> m_installed;
    bool m_finishing = false;
};

} // namespace zib
