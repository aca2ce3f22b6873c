#pragma once

#include <cstdint>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The game-services leaderboard, as the run's settlement reports the top
// score to it. Installed by the platform layer.
class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
    // Fire and forget: the service decides whether the player is signed in.
    virtual void ReportScore(int64_t score) = 0;
};

} // namespace zib
