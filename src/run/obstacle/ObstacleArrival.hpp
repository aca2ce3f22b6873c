#pragma once

#include "engine/math/Vector3.hpp"
#include "run/obstacle/ObstacleMotion.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class AnimationCurve;
}

namespace zib {

// What the moving obstacles and trackside props ask the track, the player and
// the tuning row each frame, gathered in one place.
namespace ObstacleArrival {

struct Frame {
    float arrival = 0.0f;       // seconds until the player reaches the point; +-inf while it stands
    float now = 0.0f;           // game time
    float dt = 0.0f;            // game frame time
    float playerSpeedAt = 0.0f; // the speed law at the point
    float speedRatio = 1.0f;
    bool runnerRunning = false;
    bool lobby = true;          // buses and planes hold still in the lobby
    float busShiftSpeed = 0.0f;
    float busShiftTailSpeed = 0.0f;
    float shiftingTime = 0.0f;
    const AnimationCurve* shiftCurve = nullptr;
};

// False when there is no track manager (nothing to time against).
bool Track(Vector3 p, Frame& out);
// The motion step of a car without a leader or a plane, from this frame.
ObstacleMotion::LeaderStep LeaderStepOf(const Frame& frame, float startMovingTime);
// The point has fallen out of the live track behind the player.
bool InDumpZone(Vector3 p);

} // namespace ObstacleArrival
} // namespace zib
