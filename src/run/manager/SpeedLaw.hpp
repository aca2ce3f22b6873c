#pragma once

#include "engine/math/Mathf.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The run's forward speed at a distance: from the initial speed it grows by `increasePerDistance` per unit of
// track and stays at the final speed once reached. A row where the speed cannot grow (final not above
// initial, or no increase) runs at the initial speed everywhere instead of dividing by zero.
struct SpeedLaw {
    float initSpeed = 0.0f;
    float finalSpeed = 0.0f;
    float increasePerDistance = 0.0f;

    bool grows() const { return finalSpeed > initSpeed && increasePerDistance > 0.0f; }

    // `boosted`: the jetpack or the cat box is on, which always runs at the final speed.
    float At(float z, bool boosted = false) const
    {
        if (boosted)
            return grows() ? finalSpeed : engine::Mathf::Max(initSpeed, finalSpeed);
        if (!grows())
            return initSpeed;
        const float t = z / ((finalSpeed - initSpeed) / increasePerDistance);
        // A non-finite distance is not a place on the track: treat it as the start.
        return engine::Mathf::Lerp(initSpeed, finalSpeed, t == t ? t : 0.0f);
    }

    // Relative to the initial speed (1 at the start); 1 for a row without a positive initial speed.
    float Ratio(float speed) const { return initSpeed > 0.0f ? speed / initSpeed : 1.0f; }
    static float SidestepSpeed(float ratio) { return engine::Mathf::Min(1.5f, ratio) * 5.0f; }
    static float RollSpeedFactor(float ratio) { return engine::Mathf::Max(1.0f, ratio / 1.5f); }
    static constexpr float kAnimatorSpeed = 1.3f;
};

} // namespace zib
