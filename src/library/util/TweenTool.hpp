#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Vector2.hpp"
#include "library/GameNamespace.hpp"
#include "library/util/INeedPauseState.hpp"

namespace zib {

class TweenTool {
public:
    // Moves a screen element's anchored position to (x, y) over fMoveTime
    // seconds, linear in time from wherever the element is each frame; the last
    // step lands on the target. Game time when bScaledTime, else real time. A
    // pause source that reads paused freezes the tween (it must live as long as
    // the routine: pass the component that runs it). The element type is any
    // object with anchoredPosition() and SetAnchoredPosition(Vector2).
    template <class Rect>
    static Routine UIPositionTween(Ref<Rect> rtfmTarget, float x, float y, float fMoveTime, bool bScaledTime,
                                   const INeedPauseState* objPauseState = nullptr)
    {
        co_await NextFrame();
        if (!rtfmTarget)
            co_return;
        float remaining = fMoveTime;
        const Vector2 target(x, y);
        const Vector2 start = rtfmTarget->anchoredPosition();
        while (remaining > 0.0f) {
            if (!rtfmTarget)
                co_return;
            if (objPauseState && objPauseState->IsPause()) {
                co_await NextFrame();
                continue;
            }
            const float dt = bScaledTime ? Time::deltaTime() : Time::unscaledDeltaTime();
            const Vector2 current = rtfmTarget->anchoredPosition();
            Vector2 next(Step(start.x, current.x, target.x, dt, remaining),
                         Step(start.y, current.y, target.y, dt, remaining));
            rtfmTarget->SetAnchoredPosition(next);
            remaining -= dt;
            co_await NextFrame();
        }
    }

private:
    // One axis of one frame; a step past the target stops on it.
    static float Step(float start, float current, float target, float dt, float remaining)
    {
        float next = current + (target - current) * dt / remaining;
        if ((start < target && next > target) || (start > target && next < target))
            next = target;
        return next;
    }
};

} // namespace zib
