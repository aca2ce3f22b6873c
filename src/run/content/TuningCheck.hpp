#pragma once

#include <optional>
#include <string>

#include "data/content/InGameConfigData.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The obstacle sizes the tuning row must fit, in track units (read from the
// model files by RunContentCheck; the figures of docs/run_content.md).
struct ObstacleSizes {
    float hurdleHeight = 0.0f; // JumpObstacle: collider from the road up
    float hurdleDepth = 0.0f;
    float barrierBottom = 0.0f; // SlideObstacle: collider bottom and top
    float barrierTop = 0.0f;
    float barrierDepth = 0.0f;
    float wallHeight = 0.0f; // Climbable_Object
    float wallLength = 0.0f;
    float carHeight = 0.0f; // a bus car's roof
    float rampHeight = 0.0f; // Slope: the top of the incline and its run along the track
    float rampLength = 0.0f;
};

// The worst cases over every speed of the speed law and both frame steps.
struct ReachFigures {
    float jumpWindow = 0.0f;        // seconds of take-off points from which a jump clears the hurdle
    float rollWindow = 0.0f;        // seconds of roll starts that pass under the barrier
    float barrierJumpWindow = 0.0f; // seconds of take-offs that would clear the barrier (below kMinWindow: it must be rolled)
    float climbHeightAtWallEnd = 0.0f;
    float rampAngle = 0.0f; // degrees
};

// Frame-by-frame checks of the tuning row against the obstacles, with the
// runner's own rules: the forward cast 0.6 above the runner reaching 0.6 past
// the frame's move (a cast that starts inside a box does not hit it), the
// jump's vertical speed and gravity, a roll of rollingDuration, a climb steered
// toward climbHeight at 5 per second.
class TuningCheck {
public:
    static constexpr float kCastHeight = 0.6f;   // the runner's sphere radius
    static constexpr float kMinWindow = 0.1f;    // the least time a player gets to press
    static constexpr float kClimbGain = 5.0f;    // climbing vertical speed per unit below the target
    static constexpr float kSlopeLimit = 42.0f;  // steepest ground the runner is carried up
    static constexpr int kSpeedSamples = 32;     // speeds checked between initSpeed and finalSpeed

    // The first problem, or none; fills `figures` when given.
    static std::optional<std::string> Check(const InGameConfigData& row, const ObstacleSizes& sizes,
                                            ReachFigures* figures = nullptr);

    // Seconds of take-off points (at `speed`, frame step `dt`) from which a jump
    // passes a box [0, depth] x [bottom, top] along the track without the
    // forward cast hitting it.
    static float JumpWindow(const InGameConfigData& row, float speed, float dt, float depth, float bottom, float top);
    // Seconds of roll starts from which the roll covers every frame whose cast hits the box.
    static float RollWindow(const InGameConfigData& row, float speed, float dt, float depth, float bottom, float top);
    // The height reached when the runner gets to the end of a wall it began to climb at its start.
    static float ClimbHeightAtWallEnd(const InGameConfigData& row, float speed, float dt, float wallLength);
};

} // namespace zib
