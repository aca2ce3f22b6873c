// The runner's four commands, the lane change they start, and the wall climb a sideways command can start.
#include <array>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/StrCat.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

namespace {

float Now()
{
    // All timing in this code uses this one clock, so stored stamps can be compared directly with
    // a later Now().
    return engine::Time::time();
}

// Overlap probes see at most this many colliders; a probe is a small sphere, so a few are plenty.
constexpr size_t kProbeColliders = 16;

bool AnyClimbable(std::span<const engine::Ref<engine::Collider>> colliders)
{
    // Entries can be null and are skipped; an empty span gives false.
    for (const auto& c : colliders) {
        const engine::Collider* collider = c.get();
        if (collider && ZibInGameObject::GetType(collider) == ZibInGameObjectType::Climbable_Object)
            return true;
    }
    return false;
}

} // namespace

// ---- Transistor ----------------------------------------------------------------------------------------

void ZibRunnerController::Transistor::Init(float v)
{
    // With endTime at zero nothing counts as under way, so Update returns v until Move is called.
    targetX = startX = currentX = pastX = v;
    startTime = endTime = 0.0f;
}

// Starts a timed move from the present position, so a move that interrupts another continues from
// where the runner is. At speed 5, going from 0 to 1 takes 0.2 seconds.
void ZibRunnerController::Transistor::Move(float x, float speed, Mode m)
{
    // Written as a negated range test so that a NaN x is refused too. A refused request leaves the
    // move already under way untouched.
    if (!(x >= minX && x <= maxX))
        return;
    const float now = Now();
    startX = currentX;
    targetX = x;
    mode = m;
    startTime = now;
    const float distance = engine::Mathf::Abs(x - currentX);
    // No speed (or an unreadable one) means no time to get there: the move arrives at once.
    const float duration = speed > 0.0f && std::isfinite(speed) ? distance / speed : 0.0f;
    endTime = now + duration;
    // The clock's start (time 0) must not read as "nothing under way"; nor may a zero-length move linger.
    if (duration <= 0.0f || endTime <= 0.0f) {
        currentX = targetX;
        endTime = 0.0f;
    }
}

void ZibRunnerController::Transistor::Set(float x)
{
    // A NaN stored here would make the distance test in CanTransit false, and side commands would
    // stop being accepted.
    if (!std::isfinite(x))
        return;
    currentX = x;
    // The rest of the move is re-based on the new position while endTime stays as it was, so the
    // runner still reaches targetX at the planned moment, just at a different pace.
    if (IsTransitioning()) {
        startX = x;
        startTime = Now();
    }
}

float ZibRunnerController::Transistor::Update()
{
    if (!IsTransitioning())
        return currentX;
    const float now = Now();
    // Arrival includes the end instant itself and any move with no length in time, so the progress below
    // never divides by zero.
    if (now >= endTime || endTime <= startTime) {
        currentX = targetX;
        endTime = 0.0f;
        return currentX;
    }
    float p = engine::Mathf::Min((now - startTime) / (endTime - startTime), 1.0f);
    // Squared progress starts slowly and ends fast: halfway through the time, p is 0.25 and a
    // quarter of the distance is covered.
    if (mode == Mode::X2)
        p *= p;
    currentX = startX + (targetX - startX) * p;
    // pastX changes when the position comes within 0.1 of a whole number. On the way from 0 to 1
    // it stays 0 until currentX passes 0.9.
    const float whole = engine::Mathf::Round(currentX);
    if (engine::Mathf::Abs(currentX - whole) < 0.1f)
        pastX = whole;
    return currentX;
}

bool ZibRunnerController::Transistor::CanTransit() const
{
    // A new side command is accepted slightly before arrival: going from 0 to 1, the gate opens
    // once currentX is past 0.75.
    return engine::Mathf::Abs(targetX - currentX) < 0.25f;
}

// ---- commands ------------------------------------------------------------------------------------------

bool ZibRunnerController::IsGoldPocket()
{
    // Besides answering, each call passes the result on to the manager, so this query has a side
    // effect.
    const bool on = CurrentMovingType() == MOVING_TYPE::GOLDPOCKET;
    if (ZibInGameManager* manager = ZibInGameManager::Instance())
        manager->SetGoldPocketState(on);
    return on;
}

void ZibRunnerController::TryRide()
{
    const MOVING_TYPE m = CurrentMovingType();
    if (m != MOVING_TYPE::FOOT && m != MOVING_TYPE::SHOES)
        return;
    if (ZibInGameManager* manager = ZibInGameManager::Instance())
        manager->TryRide();
}

void ZibRunnerController::Up()
{
    if (!running() || isCatBoxOn())
        return;
    // On a wall, Up means letting go and leaves no jump request behind.
    if (isClimbing()) {
        GetBackToLaneWhileClimbing();
        return;
    }
    // The press is just time-stamped; ApplyJumping turns it into a jump once the runner is
    // grounded, if jumpTimeout has not run out by then.
    lastJumpButtonTime = Now();
}

void ZibRunnerController::Down()
{
    if (isCatBoxOn())
        return;
    if (isClimbing()) {
        GetBackToLaneWhileClimbing();
        return;
    }
    const bool accepted = running() && CurrentMovingType() != MOVING_TYPE::JETPACK;
    // A refused press also clears isDown. While it is set, SideCommand picks the ground sidestep
    // animation even during a jump.
    isDown = accepted && !IsJumpSp();
    if (accepted)
        lastRollButtonTime = Now();
}

void ZibRunnerController::Left()
{
    SideCommand(-1);
}

void ZibRunnerController::Right()
{
    SideCommand(+1);
}

// Handles both directions: it leaves a wall, starts a climb or changes lane, in that order of
// precedence. Runners other than the player skip the wall probe, animation and sound and go
// straight to the lane change.
void ZibRunnerController::SideCommand(int dir)
{
    if (!running() || !m_sideMoveData.CanTransit())
        return;
    // Either direction lets go of the wall, whichever side it is on.
    if (isClimbing()) {
        GetBackToLaneWhileClimbing();
        return;
    }
    const bool left = dir < 0;
    const float x = m_sideMoveData.currentX;
    if (isPlayerCharacter()) {
        bool wall = false;
        if (engine::Transform* probe = (left ? pos_left_ : pos_right_).get()) {
            std::array<engine::Ref<engine::Collider>, kProbeColliders> found;
            const int n = engine::Physics::OverlapSphere(probe->position(), wall_check_radius, found);
            // The span covers just the n entries the probe filled, not the whole array.
            wall = AnyClimbable(std::span<const engine::Ref<engine::Collider>>(found.data(), static_cast<size_t>(n)));
        }
        if (isCatBoxOn())
            if (engine::Animator* box = cat_box_animator.get())
                box->Play(left ? "Box_Run_Left_Move" : "Box_Run_Right_Move");
        // The cat box rules out climbing, so with it on, a wall beside the runner still leads to
        // an ordinary lane change.
        if (wall && !isCatBoxOn()) {
            SetMovingType(MOVING_TYPE::CLIMBING, true);
            PlayAnimation(left ? "Wall_Left_Start" : "Wall_Right_Start", 0.0f);
            wall_direction_ = left ? eDirectionClimbingWall::LEFT : eDirectionClimbingWall::RIGHT;
            // The climb shifts the runner by climbing_x_offset from the present x rather than by a
            // lane, and the result is capped at maxLineX.
            const float target = engine::Mathf::Min(left ? x - climbing_x_offset : x + climbing_x_offset,
                                                    DynamicPlatform::maxLineX);
            m_sideMoveData.Move(target, sidestepSpeed(), Transistor::Mode::LINEAR);
            // This x was read before the sideways move began; GetBackToLaneWhileClimbing uses it
            // as the place to return to.
            prev_pos_x_before_climbing_ = x;
            climb_start_time = Now();
            return;
        }
        const char* side = left ? "Left" : "Right";
        std::string state;
        if (m_jumpType != JUMPTYPE::NONE && !isDown)
            state = engine::StrCat("Jump_", side, "_Move", engine::Random::Range(0, 2));
        else if (isCatBoxOn())
            state = engine::StrCat("Box_Run_", side, "_Move");
        else
            state = engine::StrCat(side, "_Move", engine::Random::Range(0, 2));
        PlayAnimation(state, 0.2f, 0.0f);
        PlaySidestepSound();
    }
    // Steps from the target, not the current position, so a command given just before arrival
    // counts from the lane being entered. Right from target 0.4 gives floor(1.4) = 1; right from 1
    // gives 2, which is held at 1.
    const float target = m_sideMoveData.GetTargetX();
    const float next = left ? engine::Mathf::Max(engine::Mathf::Round(target - 1.0f), -1.0f)
                            : engine::Mathf::Min(engine::Mathf::Floor(target + 1.0f), 1.0f);
    m_sideMoveData.Move(next, sidestepSpeed(), Transistor::Mode::LINEAR);
}

// Shared exit from a climb, used by all four commands and by UpdateClimbing when the wall ends.
// The end animation must be chosen before wall_direction_ is cleared.
void ZibRunnerController::GetBackToLaneWhileClimbing()
{
    if (wall_direction_ == eDirectionClimbingWall::LEFT)
        PlayAnimation("Wall_Left_End", 0.0f);
    else if (wall_direction_ == eDirectionClimbingWall::RIGHT)
        PlayAnimation("Wall_Right_End", 0.0f);
    m_sideMoveData.Move(engine::Mathf::Min(prev_pos_x_before_climbing_, DynamicPlatform::maxLineX), sidestepSpeed(),
                        Transistor::Mode::LINEAR);
    climb_end_time = Now();
    wall_direction_ = eDirectionClimbingWall::NONE;
    SetMovingType(MOVING_TYPE::CLIMBING, false);
}

void ZibRunnerController::UpdateClimbing()
{
    if (isCatBoxOn())
        return;
    std::array<engine::Ref<engine::Collider>, kProbeColliders> found;
    // One probe around the runner serves both the ground trap check and the search for the wall.
    const int n = engine::Physics::OverlapSphere(transform()->position(), climbable_obj_check_radius_, found);
    const std::span<const engine::Ref<engine::Collider>> around(found.data(), static_cast<size_t>(n));
    // For the first 0.1 seconds of a climb the wall is not looked for, because the runner is still
    // moving towards it and a miss would end the climb at once. A climb begun at 5.0 is tested
    // from 5.1.
    if (!isClimbing() || Now() < climb_start_time + 0.1f) {
        CheckGroundTrap(around);
        return;
    }
    if (!AnyClimbable(around))
        GetBackToLaneWhileClimbing();
}

void ZibRunnerController::PlaySidestepSound()
{
    if (!isPlayerCharacter())
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(isBoarding() ? SoundManager::EFFECT::BikeSidestep : SoundManager::EFFECT::Sidestep);
}

} // namespace zib
