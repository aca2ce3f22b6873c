#include <gtest/gtest.h>

#include <cmath>

#include "RunnerMotionFixture.hpp"

using namespace motiontest;
using zib::ZibRunnerController;
using engine::Vector3;

namespace {

using JUMPTYPE = ZibRunnerController::JUMPTYPE;
using Mode = ZibRunnerController::Transistor::Mode;

bool HubSaw(const RecordingGameUIManager& hub, const std::string& name)
{
    for (const auto& c : hub.calls())
        if (c.name == name)
            return true;
    return false;
}

} // namespace

// ---- the lane transition on its own ---------------------------------------------------------------------

TEST(RunnerTransistor, AMoveOfNoLengthArrivesAtOnceAndNeverReadsAsANonNumber)
{
    engine::Application app;
    app.Step(3);
    ZibRunnerController::Transistor t;
    t.Init(-1.0f);
    // Target equal to the value: no time to go, so nothing is under way and the value stays put.
    t.Move(-1.0f, 5.0f, Mode::LINEAR);
    EXPECT_FALSE(t.IsTransitioning());
    EXPECT_EQ(t.Update(), -1.0f);
    // The same when the move starts and the update reads it at the very same instant, in either order.
    t.Move(0.0f, 5.0f, Mode::X2);
    t.Set(0.0f);
    t.Move(0.0f, 5.0f, Mode::LINEAR);
    EXPECT_EQ(t.Update(), 0.0f);
    // A speed of zero cannot take the value anywhere in finite time: it arrives at once instead of never.
    t.Move(1.0f, 0.0f, Mode::LINEAR);
    EXPECT_TRUE(std::isfinite(t.Update()));
    EXPECT_EQ(t.currentX, 1.0f);
    // A target outside the lanes is dropped and what runs goes on; so are values that are not numbers.
    t.Move(-2.0f, 5.0f, Mode::LINEAR);
    EXPECT_EQ(t.GetTargetX(), 1.0f);
    t.Move(std::nanf(""), 5.0f, Mode::LINEAR);
    t.Set(std::nanf(""));
    t.Move(0.0f, std::nanf(""), Mode::LINEAR);
    EXPECT_EQ(t.Update(), 0.0f);
    EXPECT_EQ(t.GetTargetX(), 0.0f);
}

TEST(RunnerTransistor, ProgressPassesLanesAndSetKeepsTheEnd)
{
    engine::AppOptions o;
    o.fps = 60;
    engine::Application app(o);
    app.Step();
    ZibRunnerController::Transistor t;
    t.Init(0.0f);
    t.Move(1.0f, 5.0f, Mode::LINEAR); // 0.2 s
    const float end = t.endTime;
    app.Step(6);                      // 0.1 s: half way
    EXPECT_NEAR(t.Update(), 0.5f, 1e-3f);
    EXPECT_EQ(t.GetPrevX(), 0.0f);
    EXPECT_FALSE(t.CanTransit());
    t.Set(0.25f); // a bump pulls the value back; the move still ends when it would have
    EXPECT_EQ(t.endTime, end);
    EXPECT_EQ(t.Update(), 0.25f);
    app.Step(7);
    EXPECT_EQ(t.Update(), 1.0f);
    EXPECT_FALSE(t.IsTransitioning());
    EXPECT_TRUE(t.CanTransit());
}

TEST(RunnerInput, SwipeAnglesGoClockwiseFromTheUpRightDiagonal)
{
    struct Row {
        float dx, dy, angle;
    };
    for (const Row& r : {Row{1, 1, 0}, Row{1, -1, 90}, Row{-1, -1, 180}, Row{-1, 1, 270}, Row{0, 1, 315}, Row{1, 0, 45}})
        EXPECT_NEAR(ZibInGameInputManager::SwipeAngle({r.dx, r.dy}), r.angle, 1e-3f) << r.dx << "," << r.dy;
}

// ---- scripted runs at 1/60 and 1/30 s -------------------------------------------------------------------

INSTANTIATE_TEST_SUITE_P(FrameRates, RunnerMotion, ::testing::Values(60, 30), FrameRateName);

TEST_P(RunnerMotion, TheFiveMovesThroughTheInputQueue)
{
    RunTo(5.0f);
    SwipeLeft();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(runner->platformPos.x, -1.0f);
    SwipeRight();
    Seconds(0.5f);
    SwipeRight();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(runner->platformPos.x, 1.0f);

    SwipeUp();
    float apex = 0.0f;
    for (int i = 0; i < GetParam(); ++i) {
        app.Step();
        apex = std::max(apex, runner->platformPos.y);
    }
    EXPECT_NEAR(apex, tuning.jumpHeight, 0.25f);
    EXPECT_NEAR(runner->platformPos.y, 0.0f, 1e-3f);
    EXPECT_EQ(runner->GetJumpType(), JUMPTYPE::NONE);
    EXPECT_TRUE(runner->isGrounded());

    SwipeDown();
    EXPECT_TRUE(runner->rolling);
    Seconds(tuning.rollingDuration + 0.1f);
    EXPECT_FALSE(runner->rolling);

    // Two taps 0.1 s apart: a ride attempt; without a ride ticket the HUD shows the disabled vehicle slot.
    engine::Input::QueueTap(0, {100.0f, 100.0f});
    Frames(GetParam() / 10);
    engine::Input::QueueTap(0, {100.0f, 100.0f});
    Frames(3);
    EXPECT_TRUE(HubSaw(*hub, "UseDisableVehicle"));

    // The arrow keys are the same commands.
    engine::Input::QueueKey(engine::KeyCode::LeftArrow, true);
    app.Step();
    engine::Input::QueueKey(engine::KeyCode::LeftArrow, false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(runner->platformPos.x, 0.0f);
    EXPECT_FALSE(runner->isDead());
    EXPECT_FALSE(runner->sawNonFinite);
}

TEST_P(RunnerMotion, ASwipeMustPassTheThresholdAndASwipeIsNoHalfOfADoubleTap)
{
    RunTo(3.0f);
    ASSERT_NEAR(input->minSwipeDistancePixels, 0.03f * 160.0f, 1e-4f);
    Swipe(-input->minSwipeDistancePixels, 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(runner->m_sideMoveData.GetTargetX(), 0.0f) << "exactly the threshold is no swipe";
    Swipe(-(input->minSwipeDistancePixels + 1.0f), 0.0f);
    EXPECT_EQ(runner->m_sideMoveData.GetTargetX(), -1.0f);
    // A tap right after that swipe's touch-down is no double tap.
    engine::Input::QueueTap(0, {100.0f, 100.0f});
    Frames(2);
    EXPECT_FALSE(HubSaw(*hub, "UseDisableVehicle"));
}

TEST_P(RunnerMotion, LaneTargetsOfTheSideCommands)
{
    struct Row {
        float from;
        int dir;
        float target;
    };
    for (const Row& r : {Row{-1, -1, -1}, Row{1, +1, 1}, Row{0.5f, -1, 0}, Row{0.5f, +1, 1}, Row{0, -1, -1}, Row{0, +1, 1}}) {
        runner->m_sideMoveData.Init(r.from);
        r.dir < 0 ? runner->Left() : runner->Right();
        EXPECT_EQ(runner->m_sideMoveData.GetTargetX(), r.target) << r.from << " " << r.dir;
    }
    // A second Left with more than a quarter lane to go is ignored.
    runner->m_sideMoveData.Init(1.0f);
    runner->Left();
    runner->Left();
    EXPECT_EQ(runner->m_sideMoveData.GetTargetX(), 0.0f);
}

TEST_P(RunnerMotion, ASideMoveOntoTheCurrentLaneArrivesAtOnceInEitherUpdateOrder)
{
    for (bool early : {false, true}) {
        StartRunning(-1.0f, 10.0f);
        runner->updateSideMoveEarly = early;
        for (int i = 0; i < 10; ++i) {
            runner->Left(); // lane -1 already: the target is the current lane
            app.Step();
            ASSERT_FALSE(runner->sawNonFinite) << "early " << early;
            ASSERT_EQ(runner->platformPos.x, -1.0f);
            ASSERT_FALSE(runner->m_sideMoveData.IsTransitioning());
        }
    }
}

TEST_P(RunnerMotion, AJumpClearsAHurdleAndRunningIntoItKills)
{
    Place("JumpObstacle", 0.0f, 20.0f);
    RunTo(17.0f);
    SwipeUp();
    RunTo(30.0f);
    EXPECT_FALSE(runner->isDead());
    EXPECT_GE(runner->platformPos.z, 30.0f);

    // The same hurdle without the jump is a frontal hit: death, the shake, the death sequence.
    Place("JumpObstacle", 0.0f, 40.0f);
    RunTo(45.0f);
    ASSERT_TRUE(runner->isDead());
    EXPECT_TRUE(runner->destroying);
    EXPECT_FALSE(runner->lastDeathByMovingBus);
    EXPECT_FLOAT_EQ(manager->shakingAmount.x, 0.05f);
    EXPECT_TRUE(HubSaw(*hub, "OnZibDead"));
    const float z = runner->platformPos.z;
    EXPECT_LT(z, 40.0f) << "the runner falls back from the hurdle";
    Seconds(1.0f);
    EXPECT_EQ(runner->platformPos.z, z) << "a dead runner no longer runs";
    EXPECT_FALSE(runner->sawNonFinite);
}

TEST_P(RunnerMotion, ARollPassesUnderABarrierThatStopsARunner)
{
    Place("SlideObstacle", 0.0f, 20.0f);
    RunTo(17.0f);
    SwipeDown();
    RunTo(30.0f);
    EXPECT_FALSE(runner->isDead());

    // A jump does not clear the barrier.
    Place("SlideObstacle", 0.0f, 50.0f);
    RunTo(47.0f);
    SwipeUp();
    RunTo(60.0f);
    EXPECT_TRUE(runner->isDead());
}

TEST_P(RunnerMotion, UpTheRampOntoABusRoofAndDownAgain)
{
    // The ramp ends where the bus begins; the runner runs up, along the roof and falls off its end.
    Place("Slope", 0.0f, 20.0f);
    Place("BusStatic", 0.0f, 20.0f + 5.25f + 5.25f);
    RunTo(30.0f);
    EXPECT_FALSE(runner->isDead());
    EXPECT_NEAR(runner->platformPos.y, 5.0f, 0.2f);
    EXPECT_TRUE(runner->isGrounded());
    EXPECT_FALSE(runner->isOnTheGround()) << "on the bus, not the road";
    RunTo(50.0f);
    EXPECT_FALSE(runner->isDead());
    EXPECT_NEAR(runner->platformPos.y, 0.0f, 1e-3f);
    EXPECT_TRUE(runner->isOnTheGround());
}

TEST_P(RunnerMotion, ASideMoveIntoAWallClimbsItAndComesBackWhenItEnds)
{
    Place("Climbable_Object", 1.0f, 30.0f); // z 19.5 to 40.5 in the right lane
    RunTo(22.0f);
    SwipeRight();
    EXPECT_TRUE(runner->isClimbing());
    EXPECT_EQ(runner->prev_pos_x_before_climbing_, 0.0f);
    RunTo(36.0f);
    EXPECT_TRUE(runner->isClimbing());
    EXPECT_GT(runner->platformPos.y, 4.0f);
    RunTo(46.0f);
    EXPECT_FALSE(runner->isClimbing());
    EXPECT_GT(runner->climb_end_time, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(runner->platformPos.x, 0.0f);
    EXPECT_NEAR(runner->platformPos.y, 0.0f, 1e-3f);
    EXPECT_FALSE(runner->isDead());
}

TEST_P(RunnerMotion, ASideMoveIntoABusBumpsTheRunnerBackIntoItsLane)
{
    Place("BusStatic", 1.0f, 36.0f); // z 30.75 to 41.25 in the right lane
    RunTo(33.0f);
    SwipeRight();
    Seconds(0.6f);
    EXPECT_FALSE(runner->isDead());
    EXPECT_GE(runner->sideHits, 1);
    EXPECT_EQ(runner->m_sideMoveData.GetTargetX(), 0.0f);
    EXPECT_EQ(runner->platformPos.x, 0.0f);
    EXPECT_FALSE(runner->sawNonFinite);
}

TEST_P(RunnerMotion, InvincibilityPassesHitsBlinksAndEnds)
{
    runner->SetInvicible(3.0f, false, true);
    Place("JumpObstacle", 0.0f, 10.0f);
    Place("GroundTrap", 0.0f, 20.0f);
    bool hidden = false;
    for (int i = 0; i < GetParam() * 2; ++i) {
        app.Step();
        hidden = hidden || !runner->m_renderersShown;
    }
    EXPECT_FALSE(runner->isDead());
    EXPECT_TRUE(runner->isInvincible);
    EXPECT_TRUE(hidden) << "the renderers blink while invincible";
    Seconds(1.2f);
    EXPECT_FALSE(runner->isInvincible);
    EXPECT_EQ(runner->invincibleDuration, 0.0f);
    EXPECT_TRUE(runner->m_renderersShown);

    // Once it has ended, a ground trap kills.
    Place("GroundTrap", 0.0f, runner->platformPos.z + 8.0f);
    Seconds(1.2f);
    EXPECT_TRUE(runner->isDead());
}

TEST_P(RunnerMotion, AJumpRequestWaitsForTheLandingForAShortWhile)
{
    RunTo(5.0f);
    runner->Up();
    app.Step();
    ASSERT_EQ(runner->GetJumpType(), JUMPTYPE::NORMAL);
    // Up 0.1 s before the landing is kept for it; 0.2 s before is lost.
    const float air = runner->CalculateJumpDuration();
    Seconds(air - 0.1f);
    runner->Up();
    Seconds(0.1f + 2.0f * dt());
    EXPECT_EQ(runner->GetJumpType(), JUMPTYPE::NORMAL) << "jumped again on landing";
    EXPECT_GT(runner->m_verticalSpeed, 0.0f);
    // Timed from the second jump's own start.
    Seconds(runner->lastJumpTime + air - 0.2f - engine::Time::time());
    runner->Up();
    Seconds(0.2f + 2.0f * dt());
    EXPECT_EQ(runner->GetJumpType(), JUMPTYPE::NONE);
}

TEST_P(RunnerMotion, ARollInTheAirSlamsTheRunnerDown)
{
    RunTo(5.0f);
    runner->Up();
    Seconds(0.2f);
    ASSERT_GT(runner->platformPos.y, 1.0f);
    runner->SetRoll(true);
    EXPECT_EQ(runner->GetJumpType(), JUMPTYPE::FREEFALL);
    EXPECT_FLOAT_EQ(runner->m_verticalSpeed, -1.5f * tuning.gravityScale * runner->rollSpeedFactor());
    Frames(3);
    EXPECT_NEAR(runner->platformPos.y, 0.0f, 1e-3f);
    EXPECT_EQ(runner->GetJumpType(), JUMPTYPE::NONE);
    EXPECT_FLOAT_EQ(manager->shakingAmount.x, 0.05f) << "the slam shakes the camera";
}

TEST_P(RunnerMotion, FrozenFramesInFrontOfAHurdleMoveNothingAndKillNobody)
{
    Place("JumpObstacle", 0.0f, 20.0f);
    RunTo(18.5f); // the look ahead (0.6 plus a frame's move) stops just short of the hurdle's face at 19.75
    ASSERT_FALSE(runner->isDead());
    const Vector3 before = runner->platformPos;
    engine::Time::SetTimeScale(0.0f);
    Frames(100);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(runner->isDead());
    EXPECT_FALSE(runner->sawNonFinite);
    EXPECT_EQ(runner->platformPos.z, before.z);
    EXPECT_EQ(runner->lastHit, ZibRunnerController::COLLISION_DIRECTION::NONE);
}

TEST_P(RunnerMotion, AShoesJumpEndsTenUnitsOnAndAVehicleJumpSixtyWhateverTheSpeed)
{
    struct Row {
        JUMPTYPE type;
        float length, height;
    };
    for (const Row& row : {Row{JUMPTYPE::SHOES, 10.0f, tuning.shoesJumpHeight}, Row{JUMPTYPE::POGO, 60.0f, tuning.pogoJumpHeight}}) {
        for (float speed : {10.0f, 20.0f}) {
            StartRunning(0.0f, 20.0f);
            runner->TestMode = true;
            runner->test_speed_ = speed;
            app.Step();
            runner->SetJump(row.type);
            const float start = runner->jumpStartPosition.z;
            float apex = 0.0f;
            for (int i = 0; i < 20 * GetParam() && runner->GetJumpType() == row.type; ++i) {
                app.Step();
                apex = std::max(apex, runner->platformPos.y);
            }
            // The curve ends at the height it started from, so the fall that follows lands at once.
            ASSERT_NE(runner->GetJumpType(), row.type) << speed;
            const float covered = runner->platformPos.z - start;
            EXPECT_GE(covered, row.length) << speed;
            EXPECT_LT(covered, row.length + speed * dt() + 1e-3f) << speed;
            EXPECT_NEAR(apex, row.height, 0.1f) << speed;
            Seconds(1.0f);
            EXPECT_NEAR(runner->platformPos.y, 0.0f, 1e-3f);
            EXPECT_FALSE(runner->isDead());
        }
    }
    runner->TestMode = false;
}

// ---- frame-rate independence and solids, at 1/30, 1/60 and 1/144 s ----------------------------------------

class RunnerAtEveryRate : public RunnerMotion {};
INSTANTIATE_TEST_SUITE_P(FrameRates, RunnerAtEveryRate, ::testing::Values(30, 60, 144), FrameRateName);

TEST_P(RunnerAtEveryRate, AJumpReachesItsHeightAndLandsOnTimeAtEveryFrameRate)
{
    // The closed forms under constant gravity: top = jumpHeight, air time = 2 v0 / g.
    const float g = tuning.gravityScale;
    const float v0 = std::sqrt(2.0f * tuning.jumpHeight * g);
    const float airTime = 2.0f * v0 / g;
    for (float speed : {10.0f, 20.0f}) {
        StartRunning(0.0f, 10.0f);
        runner->TestMode = true;
        runner->test_speed_ = speed;
        Frames(2);
        ASSERT_TRUE(runner->isGrounded());
        runner->Up();
        int frames = 0;
        float top = 0.0f;
        for (int i = 0; i < 4 * GetParam(); ++i) {
            app.Step();
            if (runner->GetJumpType() == JUMPTYPE::NONE && frames > 0)
                break;
            if (runner->GetJumpType() == JUMPTYPE::NORMAL)
                ++frames;
            top = std::max(top, runner->platformPos.y);
        }
        // Frames sample the arc: the top seen lies within g (dt / 2)^2 / 2 of the true top, and the landing
        // comes on the first frame at or after the closed-form air time.
        EXPECT_NEAR(top, tuning.jumpHeight, 0.5f * g * dt() * dt() / 4.0f + 1e-3f) << speed;
        // Counted: the frames that end in the air; the landing frame is the last of the flight.
        const float air = static_cast<float>(frames + 1) * dt();
        EXPECT_GE(air, airTime - 1e-3f) << speed;
        EXPECT_LT(air, airTime + dt() + 1e-3f) << speed;
        EXPECT_FALSE(runner->isDead());
    }
    runner->TestMode = false;
}

TEST_P(RunnerAtEveryRate, AJumpAtAStandingBusFaceKillsAndNeverEndsInsideTheCar)
{
    // A standing car in the runner's lane: solid from the road to its roof at 5, its face at z 44.75.
    ZibInGameObject* bus = Place("BusStatic", 0.0f, 50.0f);
    ASSERT_NE(bus, nullptr);
    const float face = 50.0f - 5.25f, back = 50.0f + 5.25f;
    for (float ahead = 0.0f; ahead <= 6.01f; ahead += 0.25f) {
        runner->StopAllRoutines();
        StartRunning(0.0f, 20.0f);
        RunTo(face - ahead);
        if (runner->isDead())
            continue; // so close that running on into the face killed first
        runner->SetJump(JUMPTYPE::NORMAL);
        bool inside = false;
        for (int i = 0; i < 3 * GetParam() && !runner->isDead() && runner->platformPos.z < back + 5.0f; ++i) {
            app.Step();
            const Vector3 p = runner->platformPos;
            inside = inside || (!runner->isDead() && p.z > face + 0.1f && p.z < back && p.y < 5.0f - 0.1f);
        }
        EXPECT_FALSE(inside) << "alive inside the car after a jump started " << ahead << " before its face";
        EXPECT_TRUE(runner->isDead()) << "a jump " << ahead << " before the face of a car five high";
    }
}
