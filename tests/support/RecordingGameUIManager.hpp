#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/manager/GameUIHub.hpp"

namespace zib {

// A hub that writes down what the run reported, for the run's tests; optionally it forwards each report to
// the run data as the screens' hub does (GameDataManager), so settlement figures can be checked too.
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
    void ResetRunningItems() override;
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
