#pragma once

#include <cstdint>

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The game-services platform's achievements, as the game's own achievements
// report their progress to it. Installed by the platform layer.
class IAchievementReport {
public:
    virtual ~IAchievementReport() = default;
    // score: the percentage of the achievement's last tier, cut to a whole number.
    virtual void UnlockAchievement(int32_t eventTypeID, int32_t itemID, int32_t score) = 0;
};

} // namespace zib
