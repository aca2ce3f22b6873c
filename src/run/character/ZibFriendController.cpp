#include "run/character/ZibFriendController.hpp"

#include <array>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "library/util/Util.hpp"
#include "run/placement/PatternCell.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

namespace {

using engine::Vector3;
using T = ZibInGameObjectType;

// Colliders looked at around the companion during a rolling jump (more are ignored: a trap is near the front).
constexpr size_t kAroundColliders = 64;
// How far ahead of the companion the row is read.
constexpr float kReadAhead = 5.0f;
// At the stage's end: how far ahead it looks for the stop wall, through how many colliders at most.
constexpr float kFinishLook = 5.0f;
constexpr size_t kFinishLookHits = 8;

bool KeyIn(std::string_view key, std::initializer_list<std::string_view> keys)
{
    for (std::string_view k : keys)
        if (key == k)
            return true;
    return false;
}

} // namespace

ZibFriendController::ZibFriendController(const ZibFriendController& other)
    : ZibRunnerController(other), maxDistance(other.maxDistance), check_radius_(other.check_radius_)
{
}

void ZibFriendController::OnEnable()
{
    ZibRunnerController::OnEnable();
    // Shown for a run: a fresh runner, nothing of the last run (a finish, a mode, its place) kept.
    Init();
}

void ZibFriendController::OnModelBound()
{
    // The toy just bound: its state machine plays the run start, not the last toy's.
    m_toyAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void ZibFriendController::OnDisable()
{
    // Steering stays off after a later enable until SetFriendAndStartRunning is called again.
    isRunning = false;
    ZibRunnerController::OnDisable();
}

// A missing toy or an unknown state is ignored. A positive fade blends into the state; zero starts
// it at once.
void ZibFriendController::PlayToy(std::string_view state, float fade)
{
    engine::Animator* toy = m_toyAnimator.get();
    if (!toy || !toy->HasState(state))
        return;
    if (fade > 0.0f)
        toy->CrossFade(state, fade);
    else
        toy->Play(state);
}

void ZibFriendController::SetFriendAndStartRunning(float startZ)
{
    m_toyAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    // The lead eases out to its full length over a second.
    distanceGapUpdater.minX = 0.0f;
    distanceGapUpdater.maxX = std::numeric_limits<float>::max();
    distanceGapUpdater.Init(0.0f);
    distanceGapUpdater.Move(maxDistance, maxDistance, Transistor::Mode::LINEAR);
    distanceGap = maxDistance;

    // A fresh runner at the player's distance: nothing of the last run (a finish under way, a mode) is kept.
    StopAllRoutines();
    Init();
    // Every moving type is cleared, so a rolling jump from the last run does not carry over.
    m_movingTypeOn.fill(false);
    if (engine::GameObject* model = m_model.get())
        model->transform()->SetLocalRotation(engine::Quaternion::identity());
    platformPos = prevPlatfromPos = Vector3(0.0f, 0.0f, startZ);
    // No placed row has this distance, so the first row found is always steered on.
    m_focusedRowZ = -std::numeric_limits<float>::infinity();
    StartRun();
    isRunning = true;
}

void ZibFriendController::FixedUpdate()
{
    if (!isRunning || !running())
        return;
    // A new stretch starts only once the last one has ended. A lead of 6 out of 10 heads for 7,
    // while 9.5 heads for 10 because of the cap.
    if (!distanceGapUpdater.IsTransitioning() && distanceGap < maxDistance)
        distanceGapUpdater.Move(engine::Mathf::Min(distanceGap + 1.0f, maxDistance), 1.0f, Transistor::Mode::LINEAR);
    distanceGap = distanceGapUpdater.Update();
    AutoPlay();
}

float ZibFriendController::ForwardStep(float dt)
{
    float dz = moveSpeed() * dt;
    // The error in the lead is corrected at 20 times its size per second. With the player at 100,
    // a lead of 10 and the companion at 108, the error is 2 and a dt of 0.02 adds 0.8. A companion
    // too far ahead gets a negative term and slows down. Unlike the base step, this adds no score.
    if (ZibRunnerController* player = Player(); player && player != this)
        dz += (player->platformPos.z + distanceGap - platformPos.z) * dt * 20.0f;
    return dz;
}

// Cells 0 to 2 stand for lanes -1 to 1. With "L" in both outer cells, lane 0 ends at 1 because the
// later cell wins; from lane -1 the right cell is two lanes away, so the result stays -1.
int ZibFriendController::LaneHint(const std::array<std::string, 3>& cells, int current)
{
    int f = current;
    for (int i = 0; i < 3; ++i) {
        const int lane = i - 1;
        // Measured from the lane it starts in: hints on both sides of the middle lane are both in reach.
        if (cells[static_cast<size_t>(i)] == "L" && std::abs(lane - current) <= 1)
            f = lane;
    }
    return f;
}

// Looks 5 units sideways from the origin; side 1 is the runner's right and -1 its left.
bool ZibFriendController::CastSide(const Vector3& origin, float side) const
{
    engine::RaycastHit hit;
    return CheckCollision(origin, origin + transform()->right() * (5.0f * side), 0.0f, hit);
}

// Reads the row ahead, picks a lane from its "L" hints, then reacts to the cell in that lane with
// a roll, jump, rolling jump or sidestep. The lane change comes last, because the cell can still
// shift the wanted lane.
void ZibFriendController::AutoPlay()
{
    const bool moving = m_sideMoveData.IsTransitioning();
    const Vector3 up = gravity;
    const Vector3 origin = transform()->position() + up * (sphereRadius + stepOffset);

    const DynamicPlatform* track = DynamicPlatform::Instance();
    const PlatformBuilderPlacement::PlatformObject* row =
        track ? track->GetPlatformObject(platformPos.z + kReadAhead) : nullptr;
    if (!row || row->m_z == m_focusedRowZ) {
        // With no new row to act on, the remaining job is to end a rolling jump once no ground
        // trap lies ahead in this lane.
        if (isRollingHamsterOn() && !GroundTrapAhead()) {
            SetMovingType(MOVING_TYPE::HAMSTER_ROLLING_JUMP, false);
            if (engine::Animator* toy = m_toyAnimator.get())
                toy->SetBool("isRollingJump", isRollingHamsterOn());
            PlayToy("Jump_Down");
        }
        return;
    }
    // Stored before acting, so the same row is not steered on again in later physics steps.
    m_focusedRowZ = row->m_z;

    // A bump can carry the lane coordinate past the outer lanes for a moment.
    const int lane = engine::Mathf::Clamp(static_cast<int>(platformPos.x), -1, 1);
    int f = LaneHint(row->m_objectsName, lane);
    // Lane -1 reads cell 0 and lane 1 reads cell 2. The clamp above and the range of LaneHint keep
    // the index within the row.
    const std::string_view key = PatternCell::Key(row->m_objectsName[static_cast<size_t>(f + 1)]);
    if (KeyIn(key, {"Slope", "SO", "SO2"})) {
        Down();
    } else if (KeyIn(key, {"SewerUp", "SignL", "SignR", "JO", "LB", "FR", "FL", "FB", "FE"})) {
        Up();
    } else if (key == "GT") {
        Fly();
    } else if (key == "P") {
        // Goes left when the right side is blocked, otherwise right. From here on f is only
        // compared with the target lane, not used as an index.
        f = CastSide(origin, 1.0f) ? f - 1 : f + 1;
    } else if (KeyIn(key, {"B", "B2", "BS", "SB", "CB", "FN", "DropB"})) {
        const ZibInGameObject* foothold = m_footholdObject.get();
        // Sidesteps only from a foothold that is not a slope, and not during a lane change. A
        // blocked right side sends it left; the left lane or a blocked left side sends it right.
        // With both sides open, f of 0 or 1 goes either way at even odds and -1 goes right.
        if (foothold && foothold->m_type != T::Slope && !moving) {
            if (CastSide(origin, 1.0f))
                f -= 1;
            else if (platformPos.x == -1.0f || CastSide(origin, -1.0f))
                f += 1;
            else if (f >= 0 && Util::CheckProbability(50.0f))
                f -= 1;
            else
                f += 1;
        }
    }
    // One lane step at most per row; a change already under way is left to finish.
    if (!moving) {
        const float target = m_sideMoveData.GetTargetX();
        if (target > static_cast<float>(f))
            Left();
        else if (target < static_cast<float>(f))
            Right();
    }
}

bool ZibFriendController::GroundTrapAhead() const
{
    std::array<engine::Ref<engine::Collider>, kAroundColliders> found;
    const int n = engine::Physics::OverlapSphere(transform()->position(), check_radius_, found);
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = found[static_cast<size_t>(i)].get();
        const ZibInGameObject* o = c ? ZibInGameObject::GetZibInGameObject(c) : nullptr;
        if (!o || o->m_type != T::GroundTrap || o->destroying)
            continue;
        // The lane comparison is exact, so a trap counts only while the companion sits precisely
        // on the trap's lane, not between lanes.
        if (o->platformPos.x == platformPos.x && o->platformPos.z >= platformPos.z)
            return true;
    }
    return false;
}

void ZibFriendController::Fly()
{
    SetMovingType(MOVING_TYPE::HAMSTER_ROLLING_JUMP, true);
    if (engine::Animator* toy = m_toyAnimator.get())
        toy->SetBool("isRollingJump", isRollingHamsterOn());
    PlayToy("Jump");
}

void ZibFriendController::OnStateChanged(IRunState::STATE s)
{
    using STATE = IRunState::STATE;
    switch (s) {
    case STATE::INITIALIZED:
    case STATE::LOBBY:
        PlayToy("ToyIdle");
        break;
    case STATE::START_INGAME:
        // Undoes the kinematic state BlowUP_Dead left behind.
        isKinematic = false;
        PlayToy("ToyStartGame");
        break;
    case STATE::GAME_END:
        FinishRun();
        break;
    default:
        break;
    }
}

// Heads back from an outer lane with a single step, as lanes run from -1 to 1. Any earlier finish
// routine is stopped so that two never run together.
void ZibFriendController::FinishRun()
{
    const float target = m_sideMoveData.GetTargetX();
    if (target > 0.0f)
        Left();
    else if (target < 0.0f)
        Right();
    StopRoutine("FinishRun");
    StartRoutine(FinishRoutine(), "FinishRun");
}

bool ZibFriendController::EndWallAhead() const
{
    // Raised off the road so the cast does not graze its surface. Only the stop wall past the stage's end
    // stops the companion: a bus or a sign of the last rows in its way is no end.
    const DynamicPlatform* track = DynamicPlatform::Instance();
    if (!track)
        return false;
    std::array<engine::RaycastHit, kFinishLookHits> hits;
    const int n = engine::Physics::RaycastAll(transform()->position() + gravity * sphereRadius, transform()->forward(),
                                              hits, kFinishLook, CastLayerMask(), engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i)
        if (track->IsEndWall(hits[static_cast<size_t>(i)].collider.get()))
            return true;
    return false;
}

engine::Routine ZibFriendController::FinishRoutine()
{
    for (;;) {
        if (EndWallAhead()) {
            if (engine::GameObject* model = m_model.get())
                model->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
            PlayToy("Finish_Start", 0.2f);
            SetState(State::Death);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ZibFriendController::BlowUP_Dead()
{
    // Stopped first, or a late wall hit could turn the model round again and replay the start of
    // the finish.
    StopRoutine("FinishRun");
    if (engine::GameObject* model = m_model.get())
        model->transform()->SetLocalRotation(engine::Quaternion::identity());
    isKinematic = true;
    m_velocity = Vector3(-1.0f, 20.0f, 10.0f);
    PlayToy("Finish_End", 0.2f);
}

} // namespace zib
