// The runner's height: buffered jump and roll requests, the jump kinds, gravity, the curve-driven shoes and
// vehicle jumps, the steered heights of the jetpack and of climbing, landing and the jump-over report.
#include <cmath>

#include "data/content/InGameConfigData.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/pool/PooledObject.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/RunTrackLink.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/obstacle/Bus.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/PlatformNode.hpp"

namespace zib {

namespace {

float Now()
{
    return engine::Time::time();
}

// May return null; the callers in this file then fall back to zero values or, for a jump without
// length, to an ended curve.
const InGameConfigData* Tuning()
{
    return RunTrackLink::Tuning();
}

// Without a tuning row gravity is zero, so the speed no longer changes in free flight.
float TuningGravity()
{
    const InGameConfigData* row = Tuning();
    return row ? row->gravityScale : 0.0f;
}

void PlaySound(SoundManager::EFFECT e)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(e);
}

// Plays on the game manager, not on the runner's own animator.
void PlayStage(std::string_view state)
{
    if (ZibInGameManager* manager = ZibInGameManager::Instance())
        manager->PlayAnimation(state, 0.0f);
}

// Objects one jump can see below it; a jump passes over a handful at most.
constexpr size_t kCheckedObjects = 16;

} // namespace

// ---- TrackObjectRef ------------------------------------------------------------------------------------

TrackObjectRef::TrackObjectRef(ZibInGameObject* o) : object(o)
{
    if (!o)
        return;
    // A pool hands the same object out again, so its address alone does not identify it. The
    // generation noted here pins the reference to this one use.
    if (const engine::PooledObject* marker = o->GetComponentInParent<engine::PooledObject>(true);
        marker && marker->belongsToPool()) {
        pooled = true;
        generation = marker->generation();
    }
}

// Gives null once the pooled object was despawned or reused: a reference that noted generation 4
// no longer resolves when the marker reads 5. Objects outside a pool rely on the object handle
// alone.
ZibInGameObject* TrackObjectRef::get() const
{
    ZibInGameObject* o = object.get();
    if (!o || !pooled)
        return o;
    const engine::PooledObject* marker = o->GetComponentInParent<engine::PooledObject>(true);
    if (!marker || !marker->isSpawned() || marker->generation() != generation)
        return nullptr;
    return o;
}

// ---- JUMP_DATA -----------------------------------------------------------------------------------------

ZibInGameObject* ZibRunnerController::JUMP_DATA::Counted(ZibInGameObject* o)
{
    // A bus is replaced by the last one of its row, so a row counts as one obstacle however many
    // of its buses pass below. A null object fails the cast and comes back as null.
    if (auto* bus = dynamic_cast<Bus*>(o))
        if (Bus* last = bus->GetTheLast())
            return last;
    return o;
}

void ZibRunnerController::JUMP_DATA::StartJump(ZibInGameObject* foothold, const engine::Vector3& position)
{
    checking = true;
    m_startingObject = TrackObjectRef(Counted(foothold));
    // Reserved once and then only cleared, so noting objects during a jump does not allocate; the
    // limit in OnTheAir keeps the list within this capacity.
    if (m_checkingObjects.capacity() < kCheckedObjects)
        m_checkingObjects.reserve(kCheckedObjects);
    m_checkingObjects.clear();
    m_startingPosition = position;
}

bool ZibRunnerController::JUMP_DATA::OnTheAir(ZibInGameObject* under, const engine::Vector3& position)
{
    if (!checking)
        return false;
    // The exact comparison is enough because x stays untouched while the runner keeps its lane.
    // Any sideways move ends the check for good, and this jump reports nothing.
    if (position.x != m_startingPosition.x)
        checking = false;
    const TrackObjectRef seen(Counted(under));
    // The object jumped from is not an obstacle, and neither is empty air.
    if (seen && !seen.SameAs(m_startingObject)) {
        bool known = false;
        for (const TrackObjectRef& r : m_checkingObjects)
            known = known || r.SameAs(seen);
        // Once the list is full, further objects are ignored.
        if (!known && m_checkingObjects.size() < kCheckedObjects)
            m_checkingObjects.push_back(seen);
    }
    return checking;
}

ZibInGameObject* ZibRunnerController::JUMP_DATA::OnLanding(ZibInGameObject* foothold, const engine::Vector3& position)
{
    if (!checking)
        return nullptr;
    // Closed on the first grounded frame, so a jump is reported at most once although OnGrounded
    // keeps calling.
    checking = false;
    const TrackObjectRef landed(Counted(foothold));
    ZibInGameObject* best = nullptr;
    for (const TrackObjectRef& r : m_checkingObjects) {
        ZibInGameObject* o = r.get();
        if (!o)
            continue; // gone since (despawned, or a restart): it was cleared by nobody
        // Coming down on one of the objects seen means it was not cleared, and the whole jump then
        // reports nothing.
        if (landed && r.SameAs(landed))
            return nullptr;
        if (!best || o->platformPos.z > best->platformPos.z)
            best = o;
    }
    // Only the farthest object counts, and it must lie behind the runner. With objects at z 40 and
    // 46, landing at 50 returns the one at 46; landing at 45 returns null, even though 40 was
    // passed.
    return best && best->platformPos.z < position.z ? best : nullptr;
}

// ---- jumps and rolls -----------------------------------------------------------------------------------

void ZibRunnerController::ResetMotion()
{
    m_jumpType = JUMPTYPE::NONE;
    m_isSpecialJump = false;
    m_verticalSpeed = 0.0f;
    // Set well in the past, because a zero would pass for a fresh press while the clock is still
    // near zero.
    lastJumpButtonTime = lastRollButtonTime = -10.0f;
    lastJumpTime = -1.0f;
    rolling = false;
    lastRollTime = -1.0f;
    isDown = false;
    m_footholdObject = {};
    jumpData.checking = false;
    jumpData.m_checkingObjects.clear();
    jumpData.m_startingObject = {};
    wall_direction_ = eDirectionClimbingWall::NONE;
    climb_start_time = -1.0f;
    m_sideMoveData.Init(0.0f);
}

// A press is remembered for jumpTimeout, so one made shortly before landing still counts: with a
// timeout of 0.15, a press at 5.0 jumps on touching down at 5.1. SetJump clears the press.
void ZibRunnerController::ApplyJumping()
{
    const float now = Now();
    if (now < lastJumpTime + jumpRepeatTime || !isGrounded())
        return;
    if (now < lastJumpButtonTime + jumpTimeout) {
        ZibInGameManager* manager = ZibInGameManager::Instance();
        SetJump(manager && manager->RunningItemValidity(16) ? JUMPTYPE::SHOES : JUMPTYPE::NORMAL);
    }
}

// A roll requested during a roll waits until the current one has ended, and lapses if jumpTimeout
// passes first. Without a tuning row the duration is zero and a roll ends at the next later frame.
void ZibRunnerController::ApplyRolling()
{
    const float now = Now();
    if (rolling) {
        const InGameConfigData* row = Tuning();
        if (now > lastRollTime + (row ? row->rollingDuration : 0.0f)) {
            rolling = false;
            lastRollTime = -1.0f;
        }
        return;
    }
    if (now < lastRollButtonTime + jumpTimeout)
        SetRoll(true);
}

// The single entry for a change of jump kind, landing included: NONE returns to running, the other
// kinds start a motion. It does nothing when the runner is not running or is on the jetpack.
void ZibRunnerController::SetJump(JUMPTYPE type)
{
    if (!running() || CurrentMovingType() == MOVING_TYPE::JETPACK)
        return;
    const bool player = isPlayerCharacter();
    if (player && m_jumpType == JUMPTYPE::POGO && type != JUMPTYPE::POGO)
        PlayStage("Effect_BikeJumpEnd");
    m_jumpType = type;
    // The curve-driven jumps measure both distance and height from this point, so it has to be the
    // take-off position.
    jumpStartPosition = platformPos;

    if (type == JUMPTYPE::NONE) {
        // The run animation must not cut off a death, a roll, a climb or the hamster.
        if (!isDead() && !rolling && isGrounded() && !isClimbing() && !isRollingHamsterOn())
            PlayAnimation("run", 0.2f);
        return;
    }

    rolling = false;
    lastRollTime = 0.0f;
    SetAnimationBool("JumpSp", type == JUMPTYPE::SPECIAL);
    const InGameConfigData* row = Tuning();
    const float jumpHeight = row ? row->jumpHeight : 0.0f;
    ZibInGameManager* manager = ZibInGameManager::Instance();
    switch (type) {
    case JUMPTYPE::NORMAL:
        SetAnimationInt("Jump_Normal", engine::Random::Range(0, 2));
        PlayAnimation("Jump0", 0.2f);
        m_verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
        if (player && manager)
            manager->NotifyTaskManager_OnJump(m_sideMoveData.GetTargetX());
        break;
    case JUMPTYPE::SHOES:
    case JUMPTYPE::POGO:
        SetAnimationInt("Jump_Normal", engine::Random::Range(0, 2));
        PlayAnimation("Jump0", 0.2f);
        SetAnimationBool("JumpSp", false);
        // The curve sets the height of these two, so no leftover speed may remain for when the
        // curve ends.
        m_verticalSpeed = 0.0f;
        if (type == JUMPTYPE::POGO && player)
            PlayStage("Effect_BikeJumpStart");
        break;
    // The vertical speed is left alone: a fall carries on with the speed the runner already has.
    case JUMPTYPE::FREEFALL:
        PlayAnimation("Jump_Down", 0.2f);
        break;
    case JUMPTYPE::SPECIAL:
        if (!player)
            return;
        m_isSpecialJump = true;
        SetAnimationInt("Jump_Sp", m_costumeID);
        PlayAnimation("Jump0", 0.2f);
        m_verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
        break;
    case JUMPTYPE::NONE:
        break;
    }

    if (player) {
        if (type == JUMPTYPE::NORMAL)
            PlaySound(isBoarding() ? SoundManager::EFFECT::BikeJump : SoundManager::EFFECT::Jump);
        else if (type == JUMPTYPE::SHOES && isShoesOn())
            PlaySound(SoundManager::EFFECT::ShoesJump);
        // Has to happen while the foothold is still the object jumped from, so that it can be left
        // out of the jump-over check.
        if (type == JUMPTYPE::NORMAL || type == JUMPTYPE::SHOES)
            jumpData.StartJump(m_footholdObject.get(), platformPos);
    }
    lastJumpTime = Now();
    // Uses up the buffered press, so one press cannot start two jumps.
    lastJumpButtonTime = -10.0f;
}

void ZibRunnerController::SetRoll(bool start)
{
    rolling = start;
    if (!start) {
        lastRollTime = -1.0f;
        return;
    }
    // Lifts the jumpRepeatTime wait, so a jump may follow a roll without delay.
    lastJumpTime = 0.0f;
    if (isPlayerCharacter()) {
        PlaySound(isBoarding() ? SoundManager::EFFECT::BikeRoll : SoundManager::EFFECT::Roll);
        if (ZibInGameManager* manager = ZibInGameManager::Instance())
            manager->NotifyTaskManager_OnRoll(m_sideMoveData.GetTargetX());
    }
    PlayAnimation(engine::Random::Range(0, 2) == 0 ? "Sliding0" : "Sliding1", 0.2f);
    if (isBoarding())
        AttachEffect("FX_Bike_Sliding", 1.0f, engine::Vector3::zero());
    lastRollTime = Now();
    lastRollButtonTime = -10.0f;
    if (m_jumpType != JUMPTYPE::NONE) {
        // Rolling in the air slams the runner down.
        m_verticalSpeed = -1.5f * TuningGravity() * rollSpeedFactor();
        // Needed for the slam to work: during a shoes or pogo jump StepHeight follows the curve
        // and would ignore the speed just set. With gravity 20 and a factor of 1 that speed is
        // -30.
        CancelJump();
    }
}

// Unlike SetJump it touches neither animation nor timers nor the jump-over check, so a jump cut
// short can still report what it cleared.
void ZibRunnerController::CancelJump()
{
    if (isPlayerCharacter() && m_jumpType == JUMPTYPE::POGO)
        PlayStage("Effect_BikeJumpEnd");
    m_jumpType = JUMPTYPE::FREEFALL;
}

engine::AnimationCurve ZibRunnerController::DefaultJumpCurve()
{
    // 4t(1 - t): up at slope 4, level at the top, down at slope -4 (the cubic pieces trace the parabola exactly).
    return engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 4.0f, 4.0f), engine::Keyframe(0.5f, 1.0f, 0.0f, 0.0f),
                                   engine::Keyframe(1.0f, 0.0f, -4.0f, -4.0f)});
}

// The height depends on distance run, not time, so a faster runner covers the same arc sooner.
// With a start at z 100 and a length of 20, z 110 gives t 0.5, the top of the default curve; at z
// 120 the result is false and the jump is over. Other jump kinds yield height 0 and true.
bool ZibRunnerController::GetNextPositionHeight(float z, float& y)
{
    const InGameConfigData* row = Tuning();
    float t = 0.0f;
    switch (m_jumpType) {
    case JUMPTYPE::SHOES:
        t = (z - jumpStartPosition.z) / shoesJumpDistance;
        y = m_shoesJumpCurve.Evaluate(t) * (row ? row->shoesJumpHeight : 0.0f) + jumpStartPosition.y;
        return t < 1.0f;
    case JUMPTYPE::POGO:
        // A jump of no length is over as soon as it starts.
        t = pogoJumpDistance > 0.0f ? (z - jumpStartPosition.z) / pogoJumpDistance : 1.0f;
        y = m_pogoJumpCurve.Evaluate(t) * (row ? row->pogoJumpHeight : 0.0f) + jumpStartPosition.y;
        return t < 1.0f;
    default:
        y = 0.0f;
        return true;
    }
}

float ZibRunnerController::GetNextPositionHeight(float z)
{
    float y = 0.0f;
    GetNextPositionHeight(z, y);
    return y;
}

bool ZibRunnerController::IsJumpCurveDone(float z)
{
    float y = 0.0f;
    return !GetNextPositionHeight(z, y);
}

// ---- vertical speed and landing ------------------------------------------------------------------------

void ZibRunnerController::StepHeight(float dt)
{
    // Climbing steers its own height, so it overrides a curve still in progress. The curve's last
    // height is applied before the jump is cancelled; from there the runner falls from zero speed.
    if ((m_jumpType == JUMPTYPE::SHOES || m_jumpType == JUMPTYPE::POGO) && !IsMovingTypeOn(MOVING_TYPE::CLIMBING)) {
        platformPos.y = GetNextPositionHeight(platformPos.z);
        if (IsJumpCurveDone(platformPos.z))
            CancelJump();
        return;
    }
    // In free flight the speed falls by g dt at the frame's end (UpdateVerticalSpeed); the height takes the
    // exact step of constant gravity, y += v dt - g dt^2 / 2, so a jump's top and air time are the same at
    // every frame rate (stepping y by v dt alone throws a jump higher the longer the frame).
    platformPos.y += m_verticalSpeed * dt - (InFreeFlight() ? 0.5f * TuningGravity() * dt * dt : 0.0f);
}

// Must name the same cases in which UpdateVerticalSpeed subtracts gravity. If only one of the two
// changes, height and speed drift apart.
bool ZibRunnerController::InFreeFlight() const
{
    const MOVING_TYPE m = CurrentMovingType();
    if (m == MOVING_TYPE::JETPACK || m == MOVING_TYPE::CLIMBING || m == MOVING_TYPE::HAMSTER_ROLLING_JUMP)
        return false;
    if (m_jumpType == JUMPTYPE::SHOES || m_jumpType == JUMPTYPE::POGO || isDead())
        return false;
    // Standing on a foothold or on the road, gravity has nothing to move.
    return !(m_verticalSpeed <= 0.0f && (isGrounded() || platformPos.y <= 0.0f));
}

void ZibRunnerController::UpdateVerticalSpeed(float deltaTime)
{
    const InGameConfigData* row = Tuning();
    const MOVING_TYPE m = CurrentMovingType();
    const float y = platformPos.y;
    // The speed is five times the remaining gap, so the runner slows as it gets near: 2 units
    // short gives 10 per second. At a frame of 0.02 seconds the gap is capped at 20, which limits
    // the speed to 100.
    auto steerTo = [&](float height) {
        const float limit = 1000.0f * deltaTime;
        m_verticalSpeed = 5.0f * engine::Mathf::Clamp(height - y, -limit, limit);
    };
    if (m == MOVING_TYPE::JETPACK) {
        steerTo(row ? row->jetpackJumpHeight : 0.0f);
        return;
    }
    if (m == MOVING_TYPE::CLIMBING || m == MOVING_TYPE::HAMSTER_ROLLING_JUMP) {
        steerTo(row ? row->climbHeight : 0.0f);
        return;
    }
    // Held at zero while the curve rules, so that no speed builds up behind it.
    if (m_jumpType == JUMPTYPE::SHOES || m_jumpType == JUMPTYPE::POGO) {
        m_verticalSpeed = 0.0f;
        return;
    }
    if (isDead())
        return;
    // A runner that has just jumped may still count as grounded; the speed test keeps its jump
    // from being ended here.
    if (isGrounded() && m_verticalSpeed <= 0.0f) {
        m_verticalSpeed = 0.0f;
        if (m_jumpType != JUMPTYPE::NONE) {
            // Touching down from a jump or fall while rolling is the slam, with shake, smoke and
            // sound. SetJump then clears the jump kind, so the next grounded frame does not repeat
            // it.
            if (rolling) {
                if (ZibInGameManager* manager = ZibInGameManager::Instance()) {
                    manager->shakingTime = 0.2f;
                    manager->shakingAmount = engine::Vector3(0.05f, 0.05f, 0.05f);
                }
                AttachEffect("FX_Smoke_smash", 1.0f, engine::Vector3::zero());
                if (isPlayerCharacter())
                    PlaySound(isBoarding() ? SoundManager::EFFECT::BikeSlam : SoundManager::EFFECT::Slam);
            }
            SetJump(JUMPTYPE::NONE);
        }
        return;
    }
    m_verticalSpeed -= TuningGravity() * deltaTime;
}

// Runs on every grounded frame and renews the time from which OnTheAir counts.
void ZibRunnerController::OnGrounded()
{
    lastGroundedTime = Now();
    if (ZibInGameObject* cleared = jumpData.OnLanding(m_footholdObject.get(), platformPos))
        if (ZibInGameManager* manager = ZibInGameManager::Instance())
            manager->NotifyTaskManager_OnJumpOver(ZibInGameObject::GetType(cleared));
}

void ZibRunnerController::OnTheAir(ZibInGameObject* objectBelow)
{
    // Short gaps between footholds do not start a fall: last grounded at 8.0, the runner keeps its
    // run at 8.15 and goes into FREEFALL at 8.25. A jump already has its kind and is left alone.
    if (m_jumpType == JUMPTYPE::NONE && CurrentMovingType() != MOVING_TYPE::JETPACK &&
        Now() - lastGroundedTime > 0.2f)
        SetJump(JUMPTYPE::FREEFALL);
    jumpData.OnTheAir(objectBelow, platformPos);
}

// True only on the road itself; a roof, an empty foothold or one whose object has been reused
// gives false.
bool ZibRunnerController::isOnTheGround() const
{
    return dynamic_cast<PlatformNode*>(m_footholdObject.get()) != nullptr;
}

} // namespace zib
