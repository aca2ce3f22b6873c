/*
 * Holds the arithmetic of moving obstacles, trackside triggers and tunnel gates, with all inputs
 * passed in. The Plan functions place an obstacle ahead of its target by the distance it will
 * cover, and the Step functions close that distance as the arrival time runs down. State lives
 * with the caller, which passes position and speed by reference every frame. Infinite or NaN times
 * and leads are caught here so that they never reach a position.
 */
#include "run/obstacle/ObstacleMotion.hpp"

#include <cmath>
#include <limits>

#include "engine/core/StrCat.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Mathf.hpp"

namespace zib::ObstacleMotion {

float ArrivalTime(float dz, float speed)
{
    if (std::isnan(dz))
        return std::numeric_limits<float>::infinity();
    if (speed > 0.0f && std::isfinite(speed)) {
        float t = dz / speed;
        if (!std::isnan(t))
            return t;
    }
    if (dz > 0.0f)
        return std::numeric_limits<float>::infinity();
    if (dz < 0.0f)
        return -std::numeric_limits<float>::infinity();
    return 0.0f;
}

float StartMovingTime(float arrival)
{
    if (std::isnan(arrival))
        return kStartMovingTime;
    return Mathf::Clamp(arrival, 0.0f, kStartMovingTime);
}

BusStart PlanBusStart(Vector3 target, float speedMultiplier, bool shifting, float arrival, float playerSpeedAtTarget,
                      Random& rng)
{
    BusStart start;
    start.position = target;
    if (speedMultiplier == 0.0f || !std::isfinite(speedMultiplier))
        return start;
    start.startMovingTime = StartMovingTime(arrival);
    start.moveSpeed = speedMultiplier;
    // The lead is the distance driven before the meeting: 5 s at player speed 20 and multiplier
    // 1.5 starts the car 150 beyond its target, which it then covers at 30 per second.
    float lead = start.startMovingTime * playerSpeedAtTarget * speedMultiplier;
    start.position.z += std::isfinite(lead) ? lead : 0.0f;
    if (shifting) {
        // A target in a side lane is approached from the centre, a centre target from a random
        // side.
        if (target.x < -0.5f || target.x > 0.5f)
            start.position.x = 0.0f;
        else
            start.position.x = rng.IntExclusive(0, 2) == 0 ? -1.0f : 1.0f;
        start.signal = start.position.x > target.x ? -1 : 1;
    }
    return start;
}

void StepLeader(Vector3& pos, float& moveSpeed, Vector3 target, const LeaderStep& step)
{
    float t = step.arrival;
    // Written as a negation so that a NaN arrival waits as well, like +inf for a standing player.
    if (!(t < step.startMovingTime))
        return;
    // The speed is worked out again each frame from what is left, so a change in the player's
    // speed is absorbed: 60 to go in 2 s gives -30. Past the target or the arrival, the last speed
    // is kept.
    if (t > 0.0f && target.z < pos.z) {
        float speed = (target.z - pos.z) / t;
        if (std::isfinite(speed))
            moveSpeed = speed;
    }
    if (pos.x != target.x && t < step.shiftingTime && t > 0.0f)
        pos.x = Mathf::MoveTowards(pos.x, target.x, step.dt * step.shiftSpeed);
    pos.z += step.dt * moveSpeed;
}

void StepFollower(Vector3& pos, Follower& follower, Vector3 leaderPos, Vector3 target, float arrival, float now,
                  float tailSpeed, const AnimationCurve* curve)
{
    // Set on every call, even while the leader waits, so the gap cannot drift: a leader at z 100
    // puts this car at 105.25.
    pos.z = leaderPos.z + kFollowerGap;
    // Start time and lane are latched once. The shift then runs on its own clock and goes on even
    // after arrival drops to 0.
    if (!follower.shifting && pos.x != target.x && arrival > 0.0f &&
        Mathf::Abs(leaderPos.x - target.x) <= kLeaderLaneReach) {
        follower.shifting = true;
        follower.shiftingStartTime = now;
        follower.shiftingStartX = pos.x;
    }
    if (follower.shifting) {
        // With tailSpeed 2, the curve is read at 0.5 after 0.25 s. The unclamped lerp lets a curve
        // value above 1 swing past the target lane.
        float k = curve ? curve->Evaluate((now - follower.shiftingStartTime) * tailSpeed) : 1.0f;
        pos.x = Mathf::LerpUnclamped(follower.shiftingStartX, target.x, k);
    }
}

PlaneStart PlanPlaneStart(Vector3 target, bool rising, float arrival, float playerSpeedAtTarget)
{
    PlaneStart start;
    start.targetHeight = rising ? 2.0f : 1.0f;
    start.startMovingTime = StartMovingTime(arrival);
    float lead = start.startMovingTime * playerSpeedAtTarget;
    start.position = {target.x, rising ? 0.5f : 6.0f, target.z + (std::isfinite(lead) ? lead : 0.0f)};
    return start;
}

bool StepPlane(Vector3& pos, float& moveSpeed, Vector3 target, bool rising, const LeaderStep& step)
{
    float t = step.arrival;
    if (!(t < step.startMovingTime))
        return false;
    if (t > 0.0f && target.z < pos.z) {
        float speed = (target.z - pos.z) / t;
        if (std::isfinite(speed))
            moveSpeed = speed;
    }
    bool changing = false;
    // With shiftingTime 0.5 a rising plane changes height in the last 1 s, a dropping one in the
    // last 1.5 s.
    float window = (rising ? 2.0f : 3.0f) * step.shiftingTime;
    if (pos.y != target.y && t > 0.0f && t < window) {
        pos.y = Mathf::MoveTowards(pos.y, target.y, step.dt * step.shiftSpeed);
        changing = true;
    }
    pos.z += step.dt * moveSpeed;
    return changing;
}

std::string TriggerStem(std::string_view objectName)
{
    std::string name(objectName);
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;)
        name.erase(at, 7);
    // Without an underscore the whole name is the stem. "FL_01(Clone)" becomes "FL_01", then "FL",
    // and returns "L".
    std::string stem = name.substr(0, name.find('_'));
    if (stem == "FL")
        return "L";
    if (stem == "FR")
        return "R";
    if (stem == "FB")
        return "B";
    if (stem == "FB2")
        return "B2";
    if (stem == "DropB")
        return "D";
    return stem;
}

TriggerChoice ChooseTriggerState(std::string_view stem, const std::function<bool(std::string_view)>& hasState)
{
    TriggerChoice choice;
    // Tries 1.0 to 4.5 s in half seconds; half = 3 with stem "L" asks for "TriggerAt1_5_L". A
    // later match overwrites an earlier one, so the longest time wins.
    for (int half = 2; half <= 9; ++half) {
        float v = static_cast<float>(half) * 0.5f;
        int whole = half / 2;
        std::string name = half % 2 ? StrCat("TriggerAt", whole, "_5_", stem) : StrCat("TriggerAt", whole, "_0_", stem);
        if (hasState && hasState(name)) {
            choice.animName = std::move(name);
            choice.value = v;
        }
    }
    return choice;
}

float TriggerSpeed(float speedRatio)
{
    // A ratio of 1 gives 0.7, raised to 1; 2 gives 1.4; 3 gives 2.1, cut to 2.
    float speed = Mathf::Clamp(speedRatio * 0.7f, 1.0f, 2.0f);
    return std::isnan(speed) ? 1.0f : speed;
}

GatesSetup PlanGates(float pieceZ, int gateCount, bool closingMode, Random& rng)
{
    GatesSetup setup;
    float whole = std::isfinite(pieceZ) ? std::trunc(pieceZ) : 0.0f;
    // Clamped before the cast, since a float beyond int range has no defined conversion. z 2500 is
    // level 2, and negative z is level 0.
    setup.level = static_cast<int>(Mathf::Clamp(whole, 0.0f, 2.0e9f)) / 1000;
    if (gateCount <= 0)
        return setup;
    if (closingMode) {
        setup.operatingGateIndex = rng.IntExclusive(0, gateCount);
        return setup;
    }
    setup.openGateIndex = rng.IntExclusive(0, gateCount);
    // An offset of 1 to gateCount - 1 can never land on the open gate: with 3 gates, open 2 and
    // offset 2 give (2 + 2) % 3 = 1.
    setup.operatingGateIndex =
        gateCount > 1 ? (setup.openGateIndex + rng.IntInclusive(1, gateCount - 1)) % gateCount : setup.openGateIndex;
    return setup;
}

float GateReactionTime(int level)
{
    // Levels are 1000 long, so the shorter time applies from z 4000 on.
    return level <= 3 ? 1.0f : 0.5f;
}

} // namespace zib::ObstacleMotion
