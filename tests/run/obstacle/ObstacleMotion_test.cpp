/*
 * Exercises the motion rules of obstacles as plain functions on positions, speeds and times,
 * without a scene or an app. Planning functions choose where a bus or plane starts and which gates
 * are used; step functions then move an obstacle frame by frame, guided by the arrival time, which
 * is how long the player still needs to reach its row. That time can be infinite or negative and
 * inputs can be NaN, so many cases pin down the results for such values. Random choices are run
 * over many seeds and checked against what is allowed, not against single values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "run/obstacle/ObstacleMotion.hpp"

using namespace zib;
using namespace engine;
namespace M = zib::ObstacleMotion;

TEST(ObstacleMotion, ArrivalTimeNeverNaN)
{
    const float inf = INFINITY;
    struct Case {
        float dz, speed, t;
    };
    // Distance over speed: 60 / 20 = 3 s. At speed 0 the result is an infinity with the sign of
    // the distance, or 0 when the distance is 0 too. A negative speed with the row still ahead, or
    // NaN in either input, gives plus infinity.
    const Case cases[] = {
        {60.0f, 20.0f, 3.0f}, {-20.0f, 20.0f, -1.0f}, {10.0f, 0.0f, inf}, {-10.0f, 0.0f, -inf},
        {0.0f, 0.0f, 0.0f},   {10.0f, -5.0f, inf},    {10.0f, NAN, inf},  {NAN, 20.0f, inf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::ArrivalTime(c.dz, c.speed), c.t) << c.dz << " at " << c.speed;
}

TEST(ObstacleMotion, MovingBusStartsWhereItMeetsThePlayer)
{
    SeededRandom source(5);
    Random rng(source);
    struct Case {
        float multiplier, arrival, playerSpeed, startZ;
    };
    // The start lies beyond the row by player speed x multiplier x arrival, with the arrival held
    // between 0 and 5 s: 100 + 20 x 2 x 3 = 220, and 9 s gives 100 + 20 x 5 = 200. NaN is treated
    // like the cap.
    const Case cases[] = {
        {1.0f, 3.0f, 20.0f, 160.0f},  // 60 beyond its row
        {2.0f, 3.0f, 20.0f, 220.0f},  // "B2": 120 beyond
        {1.0f, 9.0f, 20.0f, 200.0f},  // capped at 5 s
        {1.0f, INFINITY, 20.0f, 200.0f}, // standing runner: the cap
        {1.0f, NAN, 20.0f, 200.0f},
        {1.0f, -2.0f, 20.0f, 100.0f}, // already past: at its row
        {0.0f, 3.0f, 20.0f, 100.0f},  // standing car
    };
    for (const Case& c : cases) {
        M::BusStart s = M::PlanBusStart({-1.0f, 0.0f, 100.0f}, c.multiplier, false, c.arrival, c.playerSpeed, rng);
        EXPECT_FLOAT_EQ(s.position.z, c.startZ) << c.multiplier << " " << c.arrival;
        EXPECT_EQ(s.position.x, -1.0f);
        EXPECT_EQ(s.signal, 0);
    }
}

TEST(ObstacleMotion, LeaderArrivesWithThePlayer)
{
    // Player 3 s away at 20: bus starts 60 beyond and meets the player at the row.
    SeededRandom source(5);
    Random rng(source);
    Vector3 target{0.0f, 0.0f, 100.0f};
    M::BusStart s = M::PlanBusStart(target, 1.0f, false, 3.0f, 20.0f, rng);
    Vector3 pos = s.position;
    float speed = s.moveSpeed;
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        pos = s.position;
        speed = s.moveSpeed;
        float playerZ = 40.0f;
        float t = 0.0f;
        while (playerZ < target.z - 1e-3f) {
            M::LeaderStep step;
            // Recomputed each frame from where the player is, so it falls from 3 s towards 0 as
            // both close in on the row.
            step.arrival = M::ArrivalTime(target.z - playerZ, 20.0f);
            step.startMovingTime = s.startMovingTime;
            step.dt = dt;
            M::StepLeader(pos, speed, target, step);
            playerZ += 20.0f * dt;
            t += dt;
            ASSERT_LT(t, 10.0f);
        }
        // The tolerance is two frames of the player's travel: about 0.67 at 60 fps and 1.33 at 30.
        EXPECT_NEAR(pos.z, target.z, 20.0f * dt * 2.0f) << dt;
    }
}

TEST(ObstacleMotion, StandingRunnerLeavesLeaderStill)
{
    Vector3 pos{0.0f, 0.0f, 200.0f};
    float speed = 1.0f;
    M::LeaderStep step;
    // With the row 100 ahead and speed 0 this is plus infinity, which must neither move the bus
    // nor turn its speed into NaN over the 100 frames.
    step.arrival = M::ArrivalTime(100.0f, 0.0f);
    step.dt = 1.0f / 60.0f;
    for (int i = 0; i < 100; ++i)
        M::StepLeader(pos, speed, {0.0f, 0.0f, 100.0f}, step);
    EXPECT_EQ(pos.z, 200.0f);
    EXPECT_TRUE(std::isfinite(speed));
    // Past the player (-inf) it keeps its last speed.
    step.arrival = -INFINITY;
    // The speed is signed along z, so -10 brings the bus 10/60 closer to the player in one frame.
    speed = -10.0f;
    M::StepLeader(pos, speed, {0.0f, 0.0f, 100.0f}, step);
    EXPECT_FLOAT_EQ(pos.z, 200.0f - 10.0f / 60.0f);
}

TEST(ObstacleMotion, ShiftingBusStartsBesideItsLane)
{
    std::set<float> middleStarts;
    for (uint64_t seed = 1; seed < 40; ++seed) {
        SeededRandom source(seed);
        Random rng(source);
        // A bus for a side lane starts in the middle; one for the middle lane may start on either
        // side, and the 39 seeds together have to produce both.
        for (float lane : {-1.0f, 0.0f, 1.0f}) {
            M::BusStart s = M::PlanBusStart({lane, 0.0f, 100.0f}, 1.0f, true, 3.0f, 20.0f, rng);
            if (lane != 0.0f) {
                EXPECT_EQ(s.position.x, 0.0f);
            } else {
                EXPECT_EQ(std::abs(s.position.x), 1.0f);
                middleStarts.insert(s.position.x);
            }
            // "leftsignal" when it starts right of its lane.
            EXPECT_EQ(s.signal, s.position.x > lane ? -1 : 1);
        }
    }
    EXPECT_EQ(middleStarts.size(), 2u);
}

TEST(ObstacleMotion, LeaderShiftsOnlyInTheLastShiftingTime)
{
    Vector3 target{1.0f, 0.0f, 100.0f};
    Vector3 pos{0.0f, 0.0f, 140.0f};
    float speed = 1.0f;
    M::LeaderStep step;
    step.dt = 0.1f;
    step.shiftingTime = 1.0f;
    step.shiftSpeed = 2.0f;
    // 2.0 s is still outside the shifting time of 1 s, so x holds. At 0.9 s one step moves it by 2
    // x 0.1 = 0.2.
    step.arrival = 2.0f;
    M::StepLeader(pos, speed, target, step);
    EXPECT_EQ(pos.x, 0.0f);
    step.arrival = 0.9f;
    M::StepLeader(pos, speed, target, step);
    EXPECT_FLOAT_EQ(pos.x, 0.2f);
}

TEST(ObstacleMotion, FollowerWaitsForItsLeaderToReachTheLane)
{
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    M::Follower f;
    Vector3 target{1.0f, 0.0f, 100.0f};
    Vector3 pos{0.0f, 0.0f, 0.0f};
    // The follower sits 5.25 behind its leader in z: 120 + 5.25 = 125.25. The leader at x 0.5 is
    // still too far from lane 1 for the follower to begin its own shift; at 0.75 it is near
    // enough.
    M::StepFollower(pos, f, {0.5f, 0.0f, 120.0f}, target, 1.0f, 10.0f, 1.0f, &curve);
    EXPECT_FALSE(f.shifting);
    EXPECT_EQ(pos.x, 0.0f);
    EXPECT_FLOAT_EQ(pos.z, 125.25f);
    M::StepFollower(pos, f, {0.75f, 0.0f, 119.0f}, target, 0.9f, 10.1f, 1.0f, &curve);
    EXPECT_TRUE(f.shifting);
    // The x at the moment the shift begins is stored, as the curve blends from there to the target
    // lane.
    EXPECT_EQ(f.shiftingStartX, 0.0f);
    // The shift began at 10.1, so at 10.6 half of its 1 s has passed and the linear curve puts x
    // halfway from 0 to 1.
    M::StepFollower(pos, f, {1.0f, 0.0f, 118.0f}, target, 0.8f, 10.6f, 1.0f, &curve);
    EXPECT_NEAR(pos.x, 0.5f, 1e-5f);
}

TEST(ObstacleMotion, PlaneClimbsToItsLaneHeight)
{
    // A rising plane starts low and climbs to 2, the other kind starts at 6 and comes down to 1.
    // Their z follows the bus rule, including the 5 s cap for an infinite arrival.
    M::PlaneStart up = M::PlanPlaneStart({0.0f, 0.0f, 100.0f}, true, 3.0f, 20.0f);
    EXPECT_EQ(up.position.y, 0.5f);
    EXPECT_EQ(up.targetHeight, 2.0f);
    EXPECT_FLOAT_EQ(up.position.z, 160.0f);
    M::PlaneStart drop = M::PlanPlaneStart({0.0f, 0.0f, 100.0f}, false, INFINITY, 20.0f);
    EXPECT_EQ(drop.position.y, 6.0f);
    EXPECT_EQ(drop.targetHeight, 1.0f);
    EXPECT_FLOAT_EQ(drop.position.z, 200.0f);

    Vector3 pos = up.position;
    float speed = 1.0f;
    M::LeaderStep step;
    step.dt = 0.1f;
    step.shiftingTime = 1.0f;
    step.shiftSpeed = 3.0f;
    step.arrival = 2.5f; // outside 2 x shiftingTime for a rising plane
    EXPECT_FALSE(M::StepPlane(pos, speed, {0.0f, 2.0f, 100.0f}, true, step));
    EXPECT_EQ(pos.y, 0.5f);
    // Now inside 2 x 1 s: the plane climbs 3 x 0.1 = 0.3, from 0.5 to 0.8, and the return value
    // turns true.
    step.arrival = 1.5f;
    EXPECT_TRUE(M::StepPlane(pos, speed, {0.0f, 2.0f, 100.0f}, true, step));
    EXPECT_FLOAT_EQ(pos.y, 0.8f);
}

TEST(ObstacleMotion, TriggerStemAndState)
{
    struct Case {
        const char* object;
        std::set<std::string> states;
        const char* anim;
        float value;
    };
    // The object's name decides which state suffix fits: FL takes states ending in L, DropB those
    // ending in D. With two fitting states 2.5 wins over 1.0 and 3.0 over 1.5, but 5.0 does not
    // win over 2.0. FR finds nothing among L states and gets an empty name with value 0.
    const Case cases[] = {
        {"FL_Fence(Clone)", {"TriggerAt1_0_L", "TriggerAt2_5_L"}, "TriggerAt2_5_L", 2.5f},
        {"FB2_x", {"TriggerAt3_0_B2", "TriggerAt1_5_B2"}, "TriggerAt3_0_B2", 3.0f},
        {"DropB(Clone)", {"TriggerAt4_5_D"}, "TriggerAt4_5_D", 4.5f},
        {"SignL_01", {"TriggerAt2_0_SignL", "TriggerAt5_0_SignL"}, "TriggerAt2_0_SignL", 2.0f},
        {"FR", {"TriggerAt2_0_L"}, "", 0.0f},
    };
    for (const Case& c : cases) {
        std::string stem = M::TriggerStem(c.object);
        M::TriggerChoice choice =
            M::ChooseTriggerState(stem, [&](std::string_view s) { return c.states.count(std::string(s)) > 0; });
        EXPECT_EQ(choice.animName, c.anim) << c.object;
        EXPECT_EQ(choice.value, c.value) << c.object;
    }
    // The speed grows more slowly than the argument: 2 gives 1.4 and 5 gives 2. NaN falls back to
    // normal speed.
    EXPECT_EQ(M::TriggerSpeed(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(M::TriggerSpeed(2.0f), 1.4f);
    EXPECT_EQ(M::TriggerSpeed(5.0f), 2.0f);
    EXPECT_EQ(M::TriggerSpeed(NAN), 1.0f);
}

TEST(ObstacleMotion, TunnelGates)
{
    for (uint64_t seed = 1; seed < 30; ++seed) {
        SeededRandom source(seed);
        Random rng(source);
        // The level is the distance in whole thousands: 2500 gives 2 and 4200 gives 4, while NaN
        // gives 0. With several gates the operating one must differ from the open one.
        M::GatesSetup open = M::PlanGates(2500.0f, 3, false, rng);
        EXPECT_EQ(open.level, 2);
        EXPECT_GE(open.openGateIndex, 0);
        EXPECT_LT(open.openGateIndex, 3);
        EXPECT_NE(open.operatingGateIndex, open.openGateIndex);
        EXPECT_LT(open.operatingGateIndex, 3);
        // One gate: that gate operates (an empty random range otherwise).
        M::GatesSetup single = M::PlanGates(100.0f, 1, false, rng);
        EXPECT_EQ(single.openGateIndex, 0);
        EXPECT_EQ(single.operatingGateIndex, 0);
        M::GatesSetup closing = M::PlanGates(4200.0f, 2, true, rng);
        EXPECT_EQ(closing.level, 4);
        // In closing mode no gate is chosen as the open one, so either of the two may operate.
        EXPECT_EQ(closing.openGateIndex, -1);
        EXPECT_TRUE(closing.operatingGateIndex == 0 || closing.operatingGateIndex == 1);
    }
    SeededRandom source(1);
    Random rng(source);
    EXPECT_EQ(M::PlanGates(10.0f, 0, false, rng).operatingGateIndex, -1);
    EXPECT_EQ(M::PlanGates(NAN, 2, false, rng).level, 0);
    EXPECT_EQ(M::GateReactionTime(3), 1.0f);
    EXPECT_EQ(M::GateReactionTime(4), 0.5f);
}
