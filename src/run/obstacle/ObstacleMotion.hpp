#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Random.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"

namespace engine {
class AnimationCurve;
}

namespace zib {

// The timing of the track's moving obstacles, in track coordinates (lane x,
// height y, distance z), kept free of the scene so that every rule can be
// checked alone. The components in this folder hold one of these states and
// step it once a frame.
namespace ObstacleMotion {

inline constexpr float kStartMovingTime = 5.0f;
inline constexpr float kFollowerGap = 5.25f; // half a car length
inline constexpr float kLeaderLaneReach = 0.3f;

// Seconds until the player reaches a point dz ahead at `speed`. A runner that
// stands (speed 0, the run start, a death) never arrives: +inf ahead, -inf
// behind, 0 on the spot. Never NaN, so every caller's comparison means what
// it says.
float ArrivalTime(float dz, float speed);

// When the car starts: the arrival time capped at 5 s; an arrival that is
// already past (or not a number) starts at once or at the cap.
float StartMovingTime(float arrival);

struct BusStart {
    Vector3 position;
    float moveSpeed = 0.0f;
    float startMovingTime = kStartMovingTime;
    // Indicator: -1 "leftsignal" (start lane right of the target), +1
    // "rightsignal", 0 none (not shifting).
    int signal = 0;
};
// target: the row's position; playerSpeedAtTarget: the speed law at target.z.
BusStart PlanBusStart(Vector3 target, float speedMultiplier, bool shifting, float arrival, float playerSpeedAtTarget,
                      Random& rng);

// A car without a leader: it meets the player at its target, changing lane in
// the last `shiftingTime` seconds.
struct LeaderStep {
    float arrival = 0.0f;
    float startMovingTime = kStartMovingTime;
    float dt = 0.0f;
    float shiftingTime = 1.0f;
    float shiftSpeed = 1.0f;
};
void StepLeader(Vector3& pos, float& moveSpeed, Vector3 target, const LeaderStep& step);

// A car behind a leader keeps half a car length behind it and, once the
// leader is within 0.3 of the target lane, follows along the shift curve
// (none: it jumps to the target lane).
struct Follower {
    bool shifting = false;
    float shiftingStartTime = 0.0f;
    float shiftingStartX = 0.0f;
};
void StepFollower(Vector3& pos, Follower& follower, Vector3 leaderPos, Vector3 target, float arrival, float now,
                  float tailSpeed, const AnimationCurve* curve);

// Planes: lane height 2 for a rising plane, 1 for a dropping one; they start
// at 0.5 or 6 and change height inside 2 (rising) or 3 (dropping) shifting times.
struct PlaneStart {
    Vector3 position;
    float targetHeight = 0.0f;
    float startMovingTime = kStartMovingTime;
};
PlaneStart PlanPlaneStart(Vector3 target, bool rising, float arrival, float playerSpeedAtTarget);
// True while the height is changing (the plane plays "Up" or "Down").
bool StepPlane(Vector3& pos, float& moveSpeed, Vector3 target, bool rising, const LeaderStep& step);

// Trackside animations: the animation stem from the object's name, and the
// last "TriggerAt..." state the animator has, with its trigger time.
std::string TriggerStem(std::string_view objectName);
struct TriggerChoice {
    std::string animName; // empty: the animator has none of them
    float value = 0.0f;
};
TriggerChoice ChooseTriggerState(std::string_view stem, const std::function<bool(std::string_view)>& hasState);
// The playback speed once triggered.
float TriggerSpeed(float speedRatio);

// Tunnel gates. Opening mode: one gate stands open (closed too from z 2000
// on) and another one opens as the player comes; closing mode: all open and
// one closes. A template with a single gate operates that gate.
struct GatesSetup {
    int level = 0;
    int openGateIndex = -1;
    int operatingGateIndex = -1;
};
GatesSetup PlanGates(float pieceZ, int gateCount, bool closingMode, Random& rng);
// Seconds before the player's arrival at which the operating gate moves.
float GateReactionTime(int level);

} // namespace ObstacleMotion
} // namespace zib
