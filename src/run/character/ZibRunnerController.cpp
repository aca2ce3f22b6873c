/*
 * Moves a runner along the track one frame at a time and binds the models it wears. A frame works
 * in track coordinates first: platformPos takes its lane, distance and height, RunTrackLink turns
 * it into a world frame, the collision step may correct the result, and only then is the transform
 * written. The tuning row supplies the speed, gravity and jump height behind those steps. Derived
 * runners change single steps through the virtual calls, while the order in RunnerFrame stays
 * fixed. Score, time scale, pickups and the stored camera pose are handled for the player's runner
 * or through the run manager.
 */
#include "run/character/ZibRunnerController.hpp"

#include <cmath>

#include "data/content/InGameConfigData.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "run/character/LookAtController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/InGameTimeManager.hpp"
#include "run/manager/ZibInGameManager.hpp"

namespace zib {

namespace {

bool Finite(const engine::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A descendant by name, inactive ones included, depth first.
engine::Transform* FindDeep(engine::GameObject* root, std::string_view name)
{
    // The root's own name is not tested, and a destroyed child is passed over together with
    // everything below it.
    if (!root)
        return nullptr;
    for (const auto& child : root->children()) {
        if (child->IsDestroyed())
            continue;
        if (child->name() == name)
            return child->transform();
        if (engine::Transform* t = FindDeep(child.get(), name))
            return t;
    }
    return nullptr;
}

// Dividing by the squared length lets the normal have any length: v (1, 2, 3) with normal (0, 2,
// 0) gives 4 / 4 = 1, so (1, 0, 3) remains. A zero normal returns v unchanged.
engine::Vector3 ProjectOnPlane(const engine::Vector3& v, const engine::Vector3& normal)
{
    const float sq = engine::Vector3::Dot(normal, normal);
    if (sq <= 0.0f)
        return v;
    return v - normal * (engine::Vector3::Dot(v, normal) / sq);
}

} // namespace

// Only the members listed here are carried over. The rest of this class starts from its defaults,
// so a copy is in the Lobby state with no model bound; a new field that copies should inherit has
// to be added here.
ZibRunnerController::ZibRunnerController(const ZibRunnerController& other)
    : ZibInGameObject(other),
      TestMode(other.TestMode),
      test_speed_(other.test_speed_),
      m_shadow(other.m_shadow),
      m_biped(other.m_biped)
{
}

ZibRunnerController* ZibRunnerController::Player()
{
    ZibInGameManager* manager = ZibInGameManager::Instance();
    return manager ? manager->m_runner.get() : nullptr;
}

bool ZibRunnerController::isPlayerCharacter() const
{
    return Player() == this;
}

ZibRunnerController::MOVING_TYPE ZibRunnerController::CurrentMovingType() const
{
    // The enum's numbers are the priority: with JETPACK (0) and SHOES (6) both on, JETPACK is
    // returned. Renumbering the enum changes which mode wins.
    for (size_t i = 0; i < m_movingTypeOn.size(); ++i)
        if (m_movingTypeOn[i])
            return static_cast<MOVING_TYPE>(i);
    return MOVING_TYPE::FOOT;
}

SpeedLaw ZibRunnerController::CurrentSpeedLaw()
{
    const InGameConfigData* row = RunTrackLink::Tuning();
    if (!row)
        return {};
    return {row->initSpeed, row->finalSpeed, row->speedIncreasePerDistance};
}

float ZibRunnerController::GetSpeed(float z) const
{
    const bool boosted = IsMovingTypeOn(MOVING_TYPE::JETPACK) || IsMovingTypeOn(MOVING_TYPE::CAT_BOX);
    return CurrentSpeedLaw().At(z, boosted);
}

float ZibRunnerController::moveSpeed() const
{
    // Test speed applies even when not running, but RunnerFrame still moves the runner forward
    // only in the Running state.
    if (TestMode)
        return test_speed_;
    return running() ? GetSpeed(platformPos.z) : 0.0f;
}

float ZibRunnerController::speedRatio() const
{
    // Uses GetSpeed rather than moveSpeed, so neither TestMode nor standing still changes the
    // ratio.
    const SpeedLaw law = CurrentSpeedLaw();
    return law.Ratio(GetSpeed(platformPos.z));
}

float ZibRunnerController::CalculateJumpVerticalSpeed(float targetJumpHeight) const
{
    const InGameConfigData* row = RunTrackLink::Tuning();
    const float g = row ? row->gravityScale : 0.0f;
    const float h = engine::Mathf::Max(0.0f, targetJumpHeight);
    // Launch speed that gravity uses up exactly at the target height: height 2 under gravity 25
    // gives sqrt(100) = 10. Both factors are clamped at 0, so the root never sees a negative
    // number.
    return std::sqrt(2.0f * h * engine::Mathf::Max(0.0f, g));
}

float ZibRunnerController::CalculateJumpDuration() const
{
    const InGameConfigData* row = RunTrackLink::Tuning();
    if (!row || row->gravityScale <= 0.0f)
        return 0.0f;
    // Rise and fall take v / g each; a launch speed of 10 under gravity 25 lasts 0.8 seconds. The
    // test above keeps zero gravity out of the division.
    return 2.0f * CalculateJumpVerticalSpeed(row->jumpHeight) / row->gravityScale;
}

void ZibRunnerController::Awake()
{
    ZibInGameObject::Awake();
}

void ZibRunnerController::OnDestroy()
{
    // Clears the base class's registration, which is separate from the manager's runner that
    // Player() here returns. The comparison keeps another runner's destruction from unregistering
    // the player.
    if (ZibInGameObject::Player() == this)
        ZibInGameObject::SetPlayer(nullptr);
}

void ZibRunnerController::Update()
{
    RunnerFrame(engine::Time::deltaTime());
}

float ZibRunnerController::ForwardStep(float dt)
{
    const float dz = moveSpeed() * dt;
    // The score grows by the intended step, before the collision step can correct the position.
    if (ZibInGameManager* manager = ZibInGameManager::Instance())
        manager->AddScore(dz);
    return dz;
}

void ZibRunnerController::RunnerFrame(float dt)
{
    const bool player = isPlayerCharacter();
    // 1. The finish leap moves by its velocity and nothing else.
    if (BaseStep()) {
        UpdateCameraBase();
        ++cameraBaseUpdates;
        return;
    }

    // 2. Time back to normal unless a special jump runs or the pause screen is up.
    if (player && !(m_jumpType == JUMPTYPE::SPECIAL && m_isSpecialJump)) {
        // Without a UI hub no pause popup is assumed. Since this repeats each frame, a slower time
        // scale set elsewhere lasts only while one of these two exceptions holds.
        const IGameUIManager* hub = IGameUIManager::Get();
        if (!hub || !hub->IsPausePopupActive()) {
            if (InGameTimeManager* time = InGameTimeManager::Instance())
                time->SetTimeScale(1.0f);
            else
                engine::Time::SetTimeScale(1.0f);
        }
    }

    // 3, 4.
    prevPlatfromPos = platformPos;
    // Taken before the move: this frame gives the start of the collision and pickup sweeps, and
    // the up direction used as gravity.
    const Frame current = RunTrackLink::Convert(platformPos);
    gravity = current.frame.up;

    // Read once so that steps 5 and 6 agree. Later steps ask running() again, so a death in the
    // collision step also stops pickups and turning.
    const bool moving = !destroying && running();
    // 5.
    if (moving) {
        if (m_animator)
            m_animator->SetSpeed(animatorSpeed());
        CheckFootstepEvent();
        UpdateInvincibleTime();
        ApplyJumping();
        ApplyRolling();
    }
    // 6, 7.
    if (moving) {
        // The step is computed before z changes, so the speed belongs to the distance at the
        // frame's start. The lane value replaces x, while dz is added to z.
        const float dz = ForwardStep(dt);
        platformPos.x = m_sideMoveData.Update();
        platformPos.z += dz;
    }
    // 8.
    StepHeight(dt);
    // A position that is not a number would poison the track window: keep the last good one.
    if (!Finite(platformPos)) {
        engine::Log::Error("runner position is not finite; keeping the previous one");
        platformPos = prevPlatfromPos;
        // The speed is dropped too, or a bad value could spoil the height again next frame.
        m_verticalSpeed = 0.0f;
    }

    // 9.
    const Frame next = RunTrackLink::Convert(platformPos);
    onPlatform = next.piece;
    engine::Vector3 nextPosition = next.frame.position;
    engine::Vector3 groundPosition = next.frame.position - next.frame.up * platformPos.y;

    // 10, 11.
    const COLLISION_DIRECTION hit =
        UpdatePhysics(nextPosition, groundPosition, dt, current.frame.position, next.frame.forward, next.frame.right, next.frame.center);
    forwardAtHit = current.frame.forward;

    // 12.
    if (running() && player && hit != COLLISION_DIRECTION::FRONT) {
        // Sweeps a sphere resting on the track along the corrected move, so pickups beyond a
        // correction are not reached.
        const engine::Vector3 start = current.frame.position + current.frame.up * sphereRadius;
        CheckItems(start, start + (nextPosition - current.frame.position), sphereRadius);
    }

    // 13.
    if (!destroying)
        transform()->SetPosition(nextPosition);

    // 14.
    if (running()) {
        const engine::Quaternion rotation = engine::Quaternion::LookRotation(next.frame.forward, next.frame.up);
        transform()->SetRotation(rotation);
        if (player) {
            RunTrackLink::UpdatePlayerPosition(platformPos.x, platformPos.y, platformPos.z);
            UpdateClimbing();
            StoreCameraPose(rotation, next.frame.center);
        }
    }
    OnFramePlaced(next);

    // 15.
    UpdateShadow(groundPosition, next.frame.up);

    // 16.
    UpdateCameraBase();
    ++cameraBaseUpdates;
}

// Runs after the transform is written and before the shadow; frames of the finish leap return
// earlier and skip it.
void ZibRunnerController::OnFramePlaced(const Frame&) {}

void ZibRunnerController::UpdateShadow(const engine::Vector3& groundPosition, const engine::Vector3& up)
{
    engine::GameObject* shadow = m_shadow.get();
    if (!shadow)
        return;
    engine::Vector3 offset;
    // The root bone goes with the model; a released model leaves the shadow under the runner.
    if (engine::Transform* biped = m_biped.get(); biped && m_model && biped->IsChildOf(transform()))
        offset = ProjectOnPlane(biped->position() - groundPosition, up);
    shadow->transform()->SetPosition(groundPosition + offset + up * 0.05f);
    const InGameConfigData* row = RunTrackLink::Tuning();
    const float jumpHeight = row ? row->jumpHeight : 0.0f;
    const float height = engine::Vector3::Distance(groundPosition, transform()->position());
    const float t = jumpHeight > 0.0f ? height / jumpHeight : 0.0f;
    // The shadow shrinks with height: scale 0.7 on the ground, 0.525 at half the jump height and
    // 0.35 at the full height.
    const float s = 0.7f * engine::Mathf::Lerp(1.0f, 0.5f, t);
    shadow->transform()->SetLocalScale(engine::Vector3(s, s, s));
}

void ZibRunnerController::InitModel(engine::GameObject* model, int32_t characterID, int32_t costumeID,
                                    engine::Transform* holder)
{
    m_characterID = characterID;
    m_costumeID = costumeID;
    ZibInGameManager* manager = ZibInGameManager::Instance();
    if (engine::GameObject* board = m_board.get()) {
        // A board goes back as the vehicle it is.
        if (manager)
            manager->ReleaseVehicleModel(board);
        m_board = nullptr;
    }
    // Binding the same model again keeps it, while a null model releases the old one and leaves
    // the animator empty.
    if (m_model && m_model.get() != model)
        ReleaseModel();

    if (!model) {
        engine::Log::Warning("runner ", name(), " has no model for ", characterID, "_", costumeID);
    } else {
        model->SetActive(true);
        m_model = model;
        engine::Transform* t = model->transform();
        t->SetParent(holder ? holder : transform(), false);
        t->SetLocalScale(engine::Vector3::one());
        t->SetLocalPosition(engine::Vector3::zero());
        t->SetLocalRotation(engine::Quaternion::identity());
    }

    m_animator = m_model ? m_model->GetComponentInChildren<engine::Animator>(true) : nullptr;
    // The search starts at the runner, so the model must already be parented.
    m_biped = FindDeep(gameObject(), "Bip001");

    if (m_state == State::Death)
        platformPos = engine::Vector3::zero();
    if (manager && transform()->parent() != manager->transform())
        transform()->SetParent(manager->transform(), true);
    // Animator and root bone are set by now, so both calls can use them.
    BindModelParts();
    OnModelBound();
    if (isPlayerCharacter() && m_animator)
        m_animator->Play("idle0");
}

void ZibRunnerController::OnModelBound() {}

void ZibRunnerController::InitBoard(engine::GameObject* board)
{
    m_board = board;
    if (!board)
        return;
    // The mount is looked up below the runner, so call this after InitModel, which also releases
    // any board already held.
    engine::Transform* mount = FindDeep(gameObject(), "Point_Jetpack");
    board->transform()->SetParent(mount ? mount : transform(), false);
    board->transform()->SetLocalPosition(engine::Vector3::zero());
    board->transform()->SetLocalRotation(engine::Quaternion::identity());
    board->SetActive(false);
}

void ZibRunnerController::ReleaseModel()
{
    engine::GameObject* model = m_model.get();
    if (!model)
        return;
    // Attachments and the look are cleared while the model is still bound, before it goes back to
    // the manager.
    ClearAllAttachments();
    CancelLooking();
    // The look goes with the run's hold on the model; whoever binds it next adds its own.
    if (LookAtController* look = model->GetComponent<LookAtController>())
        engine::Destroy(look);
    lookAtController = nullptr;
    if (ZibInGameManager* manager = ZibInGameManager::Instance()) {
        if (isPlayerCharacter())
            manager->ReleaseCharacterModel(model);
        else
            manager->ReleaseToyModel(model);
    }
    m_model = nullptr;
    m_animator = nullptr;
    m_biped = nullptr;
}

void ZibRunnerController::Revival()
{
    destroying = false;
    // Must precede StartRoutine below, or it would stop the revival routine as well.
    StopAllRoutines();
    // Three seconds of invincibility with no splash and no blink: the revival shows its own angel wings.
    SetInvicible(3.0f, false, false);
    // Only the height is reset; lane and distance stay where the runner died.
    platformPos.y = 0.0f;
    m_verticalSpeed = 0.0f;
    if (gameObject()->activeInHierarchy())
        StartRoutine(RevivalRoutine(), "Revival");
}

void ZibRunnerController::SetState(State s)
{
    // Compared before m_state is overwritten, so setting Death twice reports once. The manager is
    // called after the assignment and already sees isDead() as true.
    const bool died = s == State::Death && m_state != State::Death;
    m_state = s;
    if (died)
        if (ZibInGameManager* manager = ZibInGameManager::Instance())
            manager->OnCharacterDead(this);
}

void ZibRunnerController::OnStateChanged(IRunState::STATE s)
{
    OnRunStateChanged(s);
}

} // namespace zib
