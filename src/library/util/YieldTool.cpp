/*
 * Counts a wait down frame by frame on the chosen clock, letting one frame pass before it
 * subtracts, so the frame of the call is not counted.
 */
#include "library/util/YieldTool.hpp"

#include "engine/core/Time.hpp"

namespace zib {

Routine YieldTool::WaitForSecond(float fTargetTime, bool bScaledTime, const INeedPauseState* objPauseState)
{
    if (fTargetTime <= 0.0f)
        co_return;
    float left = fTargetTime;
    co_await NextFrame();
    while (true) {
        if (!(objPauseState && objPauseState->IsPause()))
            left -= bScaledTime ? Time::deltaTime() : Time::unscaledDeltaTime();
        if (left <= 0.0f)
            co_return;
        co_await NextFrame();
    }
}

} // namespace zib
