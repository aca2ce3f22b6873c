/*
 * Checks what becomes of the runner when it meets an obstacle: whether a jump counts as having
 * cleared it, and whether a side or frontal contact kills, passes or throws the runner. The jump
 * detector is driven directly, in the order StartJump, OnTheAir, OnLanding, with pooled hurdles
 * behind it. Most contact tests build on RunnerMotion, put the runner into a chosen state and call
 * UpdatePhysics or FrontCollision themselves, so the result does not hang on a run reaching the
 * obstacle. The last test instead lets stepped frames carry the runner into a hurdle.
 */
#include <gtest/gtest.h>

#include "RunnerMotionFixture.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "run/obstacle/Bus.hpp"

using namespace motiontest;
using zib::ZibRunnerController;
using engine::Vector3;

namespace {

using JUMP_DATA = ZibRunnerController::JUMP_DATA;
using COLLISION_DIRECTION = ZibRunnerController::COLLISION_DIRECTION;

// A pool "Default" with one hurdle template: the jump-over detector against despawned and recycled hurdles.
class JumpOverDetector : public ::testing::Test {
protected:
    JumpOverDetector()
    {
        pool = engine::ObjectPool::Create("Default");
        engine::GameObject* hurdle = engine::GameObject::Create("JumpObstacle");
        hurdle->AddComponent<ZibInGameObject>()->m_type = ZibInGameObjectType::JumpObstacle;
        EXPECT_TRUE(pool->CreateTemplatePool(hurdle));
        hurdle->SetActive(false);
    }
    ZibInGameObject* Spawn(float z)
    {
        ZibInGameObject* o = pool->Spawn("JumpObstacle")->GetComponent<ZibInGameObject>();
        o->platformPos = Vector3(0.0f, 0.0f, z);
        return o;
    }

    // A member is built before the constructor's body runs, so the application already exists when
    // the pool and its template are created there.
    engine::Application app;
    engine::ObjectPool* pool = nullptr;
};

} // namespace

TEST_F(JumpOverDetector, ReportsTheObjectClearedAndNothingWhenLandedOnOrSteeredAway)
{
    JUMP_DATA jump;
    ZibInGameObject* hurdle = Spawn(10.0f);
    jump.StartJump(nullptr, {0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(jump.OnTheAir(hurdle, {0.0f, 1.5f, 10.0f}));
    // Take-off at z 5 and landing at z 14 lie on either side of the hurdle at z 10, and nothing
    // was landed on.
    EXPECT_EQ(jump.OnLanding(nullptr, {0.0f, 0.0f, 14.0f}), hurdle);
    EXPECT_EQ(jump.OnLanding(nullptr, {0.0f, 0.0f, 14.0f}), nullptr) << "reported once";

    jump.StartJump(nullptr, {0.0f, 0.0f, 5.0f});
    jump.OnTheAir(hurdle, {0.0f, 1.5f, 10.0f});
    EXPECT_EQ(jump.OnLanding(hurdle, {0.0f, 1.0f, 10.5f}), nullptr) << "landed on it, not over it";

    jump.StartJump(nullptr, {0.0f, 0.0f, 5.0f});
    EXPECT_FALSE(jump.OnTheAir(hurdle, {0.4f, 1.5f, 10.0f})) << "a side move ends the detection";
    // The side move from x 0 to 0.4 has already closed the detection, so even a landing past the
    // hurdle names nothing.
    EXPECT_EQ(jump.OnLanding(nullptr, {1.0f, 0.0f, 14.0f}), nullptr);
}

TEST_F(JumpOverDetector, AHurdleGoneOrRecycledSinceItWasSeenIsNotReported)
{
    JUMP_DATA jump;
    ZibInGameObject* hurdle = Spawn(10.0f);
    jump.StartJump(nullptr, {0.0f, 0.0f, 5.0f});
    jump.OnTheAir(hurdle, {0.0f, 1.5f, 10.0f});
    // The pool hands the same instance out again for a row ahead: another object now.
    pool->Despawn(hurdle->gameObject());
    ZibInGameObject* again = Spawn(12.0f);
    // Without this the next check would prove little: only when the pool returns the same address
    // can a plain pointer comparison be fooled.
    ASSERT_EQ(again, hurdle);
    EXPECT_EQ(jump.OnLanding(nullptr, {0.0f, 0.0f, 14.0f}), nullptr);

    // Destroyed outright (a restart): the held reference reads none.
    jump.StartJump(nullptr, {0.0f, 0.0f, 5.0f});
    jump.OnTheAir(again, {0.0f, 1.5f, 10.0f});
    const TrackObjectRef held(again);
    engine::Destroy(again->gameObject());
    app.Step();
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(jump.OnLanding(nullptr, {0.0f, 0.0f, 14.0f}), nullptr);

    // An object that belongs to no pool is held until it is destroyed.
    engine::GameObject* plain = engine::GameObject::Create("Plain");
    const TrackObjectRef ref(plain->AddComponent<ZibInGameObject>());
    EXPECT_NE(ref.get(), nullptr);
    engine::Destroy(plain);
    app.Step();
    EXPECT_EQ(ref.get(), nullptr);
}

// A side contact with a bench while the lane change is unfinished asks for a frontal hit. Unless that hit kills,
// the frame still grounds the runner and moves its vertical speed.
class SideContact : public RunnerMotion {
protected:
    void SetUp() override
    {
        Place("LongBench", 1.0f, 52.0f); // x 2.1 to 4.5, z 47.5 to 56.5
        app.Step();
        // With the runner at world x 1.0 this puts the probe at x 2.5 and z 50.2, within the
        // bench's sides and length.
        runner->pos_closeFront_->SetLocalPosition({1.5f, 0.5f, 0.2f});
        runner->onPlatform = firstPiece;
    }
    // Stages one frame by hand and returns what UpdatePhysics makes of it. The state that Frame
    // would prepare (positions, gravity, transform) is set here first, and the transform must
    // match current because the probes hang from it.
    COLLISION_DIRECTION Contact(float y, float verticalSpeed)
    {
        runner->platformPos = Vector3(1.0f / kLane, y, 50.3f);
        runner->prevPlatfromPos = Vector3(1.0f / kLane, y, 50.0f);
        runner->m_sideMoveData.Init(0.0f);
        // One lane at speed 5 takes 0.2 s and no time passes before the contact, so the lane
        // change is unfinished at either frame rate.
        runner->m_sideMoveData.Move(1.0f, 5.0f, ZibRunnerController::Transistor::Mode::LINEAR);
        runner->m_verticalSpeed = verticalSpeed;
        runner->gravity = Vector3::up();
        const Vector3 current(1.0f, y, 50.0f);
        runner->transform()->SetPosition(current);
        Vector3 next(2.5f, y, 50.3f);
        Vector3 ground(2.5f, 0.0f, 50.3f);
        return runner->UpdatePhysics(next, ground, dt(), current, Vector3::forward(), Vector3::right(),
                                     Vector3(0.0f, 0.0f, 50.3f));
    }
};

INSTANTIATE_TEST_SUITE_P(FrameRates, SideContact, ::testing::Values(60, 30), FrameRateName);

TEST_P(SideContact, PassedThroughStillGroundsTheRunnerAndMovesItsHeight)
{
    runner->SetInvicible(5.0f, false, false);
    EXPECT_EQ(Contact(0.0f, 0.0f), COLLISION_DIRECTION::NONE);
    EXPECT_TRUE(runner->isGrounded());
    EXPECT_NEAR(runner->platformPos.y, 0.0f, 1e-3f);
    EXPECT_FALSE(runner->isDead());

    // Rising past the bench's side: gravity still acts this frame.
    EXPECT_EQ(Contact(0.5f, 5.0f), COLLISION_DIRECTION::NONE);
    EXPECT_FALSE(runner->isGrounded());
    // At a gravity scale of 50, for instance, 5 falls to about 4.17 at 60 fps and 3.33 at 30 fps.
    EXPECT_FLOAT_EQ(runner->m_verticalSpeed, 5.0f - tuning.gravityScale * dt());
}

// The fixture starts the runner with no invincibility, so the same contact that passed above now
// comes back as FRONT, not SIDE.
TEST_P(SideContact, KillsARunnerThatIsNotInvincible)
{
    EXPECT_EQ(Contact(0.0f, 0.0f), COLLISION_DIRECTION::FRONT);
    EXPECT_TRUE(runner->isDead());
}

// Who a frontal hit kills, and what passes it instead.
class FrontalHit : public RunnerMotion {};
INSTANTIATE_TEST_SUITE_P(FrameRates, FrontalHit, ::testing::Values(60, 30), FrameRateName);

TEST_P(FrontalHit, OnlyAPlayerOnFootWithoutProtectionDies)
{
    using MOVING_TYPE = ZibRunnerController::MOVING_TYPE;
    ZibInGameObject* hurdle = Place("JumpObstacle", 0.0f, 30.0f);
    struct Row {
        const char* condition;
        void (*setup)(RunnerMotion&, TestRunner&);
        COLLISION_DIRECTION result;
    };
    const Row rows[] = {
        {"running", [](RunnerMotion&, TestRunner&) {}, COLLISION_DIRECTION::FRONT},
        {"invincible", [](RunnerMotion&, TestRunner& r) { r.SetInvicible(2.0f, false, false); }, COLLISION_DIRECTION::NONE},
        {"jetpack", [](RunnerMotion&, TestRunner& r) { r.SetMovingType(MOVING_TYPE::JETPACK, true); }, COLLISION_DIRECTION::NONE},
        {"cat box", [](RunnerMotion&, TestRunner& r) { r.SetMovingType(MOVING_TYPE::CAT_BOX, true); }, COLLISION_DIRECTION::NONE},
        {"riding", [](RunnerMotion&, TestRunner& r) { r.SetMovingType(MOVING_TYPE::BOARD, true); }, COLLISION_DIRECTION::NONE},
    };
    for (const Row& row : rows) {
        // Undoes the previous row: a death or an invincibility left over would decide this row's
        // result.
        StartRunning(0.0f, 20.0f);
        runner->m_movingTypeOn.fill(false);
        row.setup(*this, *runner);
        EXPECT_EQ(runner->FrontCollision(hurdle->transform()), row.result) << row.condition;
        EXPECT_EQ(runner->isDead(), row.result == COLLISION_DIRECTION::FRONT) << row.condition;
        // Ends what the hit set going, such as the death sequence, so it does not run on into the
        // next row.
        runner->StopAllRoutines();
    }
    // The vehicle took the hit: the ride ends.
    bool cancelled = false;
    for (const auto& c : hub->calls())
        cancelled = cancelled || (c.name == "CancelRunningItem" && c.value == 6.0f);
    EXPECT_TRUE(cancelled);

    // The companion is never killed by what it runs into.
    StartRunning(0.0f, 20.0f);
    runner->m_movingTypeOn.fill(false);
    // With no moving type and no protection left, being someone other than the manager's runner is
    // the one thing that can spare it.
    manager->m_runner = nullptr;
    EXPECT_EQ(runner->FrontCollision(hurdle->transform()), COLLISION_DIRECTION::NONE);
    EXPECT_FALSE(runner->isDead());
    manager->m_runner = runner;
}

TEST_P(FrontalHit, AMovingBusThrowsTheRunnerOffAlongTheBumpFrame)
{
    ZibInGameObject* bus = Place("BusStatic", 0.0f, 60.0f);
    ASSERT_NE(dynamic_cast<Bus*>(bus), nullptr);
    // The template is the standing bus; giving it a speed is what makes it a moving one here.
    static_cast<Bus*>(bus)->moveSpeed = 8.0f;
    engine::GameObject* frame = engine::GameObject::Create("BumpPosition");
    frame->transform()->SetPosition({0.0f, 3.0f, 100.0f});
    manager->m_bumpPosition = frame->transform();

    StartRunning(0.0f, 50.0f);
    EXPECT_EQ(runner->FrontCollision(bus->transform()), COLLISION_DIRECTION::FRONT);
    EXPECT_TRUE(runner->lastDeathByMovingBus);
    EXPECT_FLOAT_EQ(manager->shakingAmount.x, 0.1f);
    Seconds(1.0f);
    EXPECT_LE(Vector3::Distance(runner->transform()->position(), frame->transform()->position()), 0.25f + 1e-4f);
    EXPECT_TRUE(runner->destroying);
    // 1 s and 4.5 s make 5.5 s, past the end of the fly-off.
    Seconds(4.5f);
    EXPECT_FALSE(runner->IsRoutineRunning(runner->m_deathRoutine)) << "the fly-off lasts 5 s";
}

namespace {

// A hub that tears the run down from inside the death report, as a restart from the continue screen would.
class DestroyingHub : public RecordingGameUIManager {
public:
    engine::Ref<engine::GameObject> victim;
    void OnZibDead() override
    {
        // Recorded first, so the report counts even though the runner is torn down right after.
        RecordingGameUIManager::OnZibDead();
        if (engine::GameObject* go = victim.get())
            engine::Destroy(go);
    }
};

} // namespace

TEST_P(FrontalHit, ARunnerDestroyedFromInsideItsDeathReportEndsQuietly)
{
    auto destroying = std::make_shared<DestroyingHub>();
    destroying->victim = runner->gameObject();
    Hook<IGameUIManager>::Install(destroying);
    Place("JumpObstacle", 0.0f, 10.0f);
    // The raw runner pointer dangles once the object is destroyed; from here its life is read
    // through this reference.
    const engine::Ref<TestRunner> held(runner);
    for (int i = 0; i < GetParam() * 3 && held.get(); ++i)
        app.Step();
    // One more second gives any leftover routine the chance to touch the destroyed runner or
    // report twice.
    Frames(GetParam());
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(destroying->Count("OnZibDead"), 1);
}
