#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "run/manager/InGameManager.hpp"

namespace zib {

// Beside the companion: the chase mode it would switch between. The run itself never asks it.
class ZibChaseModeManager : public engine::Component, public IStateReceiver {
public:
    enum class GAME_MODE : int32_t { NORMAL = 0, CHASING = 1 };

    GAME_MODE m_currentGameMode = GAME_MODE::NORMAL;
    float m_currentStartingPlatformNodeZ = 0.0f;

    // Flips the mode; true when it became CHASING.
    bool DequeueNextChasingMode();
    void OnStateChanged(IRunState::STATE s) override;
};

} // namespace zib
