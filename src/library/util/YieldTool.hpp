#pragma once

#include "engine/core/Routine.hpp"
#include "library/GameNamespace.hpp"
#include "library/util/INeedPauseState.hpp"

namespace zib {

class YieldTool {
public:
    // Ends after fTargetTime seconds of game time (bScaledTime) or real time,
    // not counting frames in which the pause source reads paused. A time of 0
    // or less ends at once, without a frame passing. The pause source must live
    // as long as the routine.
    static Routine WaitForSecond(float fTargetTime, bool bScaledTime, const INeedPauseState* objPauseState = nullptr);
};

} // namespace zib
