#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/content/ZibInGameObjectType.hpp"
#include "data/hooks/IRunState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/manager/RunTrackLink.hpp"
#include "run/manager/SpeedLaw.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameObject.hpp"

namespace engine {
class Animator;
}

namespace zib {

class PlatformNode;
class InGameConfigData;

// The timed lane-position transition; its current value is the runner's lane coordinate every frame.
struct SideMoveData {
    enum class Mode { LINEAR = 0, X2 = 1 };
    float minX = -1.0f;
    float maxX = 1.0f;
    float targetX = 0.0f;
    float startX = 0.0f;
    float currentX = 0.0f;
    float pastX = 0.0f;
    float startTime = 0.0f;
    float endTime = 0.0f; // 0: no transition under way
    Mode mode = Mode::LINEAR;

    // Puts the value at x at once, with nothing under way.
    void Set(float x)
    {
        targetX = startX = currentX = pastX = x;
        startTime = endTime = 0.0f;
    }
};

// The player runner: its place in track coordinates, the speed law and the order of one runner frame. The
// steps that the runner's own behaviour fills in (input, jumps and rolls, collisions, moving modes and
// pickups, sequences, the camera) are small members here that do nothing yet; the frame calls each in its
// place.
class ZibRunnerController : public ZibInGameObject, public ITrackPlayer, public IStateReceiver {
public:
    enum class JUMPTYPE : int32_t { NONE = 0, NORMAL = 1, SHOES = 2, POGO = 3, FREEFALL = 4, SPECIAL = 5 };
    enum class MOVING_TYPE : int32_t {
        JETPACK = 0, FOOT = 1, GOLDPOCKET = 2, CLIMBING = 3, CAT_BOX = 4, BOARD = 5, SHOES = 6,
        HAMSTER_ROLLING_JUMP = 7,
    };
    enum class COLLISION_DIRECTION : int32_t { FRONT = 0, SIDE = 1, NONE = 2 };
    enum class State : int32_t { Lobby = 0, Running = 1, Death = 2 };

    static constexpr float sphereRadius = 0.6f;
    static constexpr float distanceGap = 10.0f;

    ZibRunnerController() = default;
    ZibRunnerController(const ZibRunnerController& other);

    // The player's runner (the run manager's), null without a run manager.
    static ZibRunnerController* Player();
    bool isPlayerCharacter() const;

    // --- shared run-time data -------------------------------------------------------------------------
    // platformPos (x lane, y height above the track, z distance along it), destroying, isKinematic and
    // m_velocity (the finish leap) are the track object's.
    engine::Vector3 prevPlatfromPos; // at the start of the frame
    // The piece under the runner after this frame's move, refreshed every frame; none off the track.
    PlatformNode* onPlatform = nullptr;
    engine::Vector3 gravity = engine::Vector3::up(); // the track's up at the runner
    float m_verticalSpeed = 0.0f;
    JUMPTYPE m_jumpType = JUMPTYPE::NONE;
    bool m_isSpecialJump = false;
    std::array<bool, 8> m_movingTypeOn{};
    State m_state = State::Lobby;
    SideMoveData m_sideMoveData;
    engine::Vector3 forwardAtHit = engine::Vector3::forward();
    // Scene values.
    bool TestMode = false;
    float test_speed_ = 18.0f;
    engine::Ref<engine::GameObject> m_shadow;
    engine::Ref<engine::Transform> m_biped;

    // Models (bound by the run manager).
    engine::Ref<engine::GameObject> m_model;
    engine::Ref<engine::GameObject> m_board;
    int32_t m_characterID = 0;
    int32_t m_costumeID = 0;

    // --- accessors ------------------------------------------------------------------------------------
    engine::Vector3 GetPlatformPos() const { return platformPos; }
    PlatformNode* GetPlatform() const { return onPlatform; }
    bool running() const { return m_state == State::Running; }
    bool isDead() const { return m_state == State::Death; }
    bool IsMovingTypeOn(MOVING_TYPE t) const { return m_movingTypeOn[static_cast<size_t>(t)]; }
    // The lowest-numbered mode that is on; FOOT when none is.
    MOVING_TYPE CurrentMovingType() const;

    // The tuning row's speed law (initial speed 0 when no row is loaded).
    static SpeedLaw CurrentSpeedLaw();
    float GetSpeed(float z) const;
    float moveSpeed() const;
    float speedRatio() const;
    float sidestepSpeed() const { return SpeedLaw::SidestepSpeed(speedRatio()); }
    float rollSpeedFactor() const { return SpeedLaw::RollSpeedFactor(speedRatio()); }
    float animatorSpeed() const { return SpeedLaw::kAnimatorSpeed; }
    float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
    float CalculateJumpDuration() const;

    // ITrackPlayer.
    float GetTrackMoveSpeed() const override { return moveSpeed(); }
    bool IsInGoldPocket() const override { return IsMovingTypeOn(MOVING_TYPE::GOLDPOCKET); }

    // --- the frame ------------------------------------------------------------------------------------
    // One runner frame, every step in order (also called by tests that drive the runner by hand).
    void RunnerFrame(float dt);

    // --- model binding --------------------------------------------------------------------------------
    void InitModel(engine::GameObject* model, int32_t characterID, int32_t costumeID, engine::Transform* holder);
    void InitBoard(engine::GameObject* board);
    void ReleaseModel();
    void Revival();

    // --- the runner's own behaviour; these do nothing yet -----------------------------------------------
    // The run state reached the runner. Until its sequences are in, a run start puts it at the start of the
    // track, running; the lobby stands it there.
    void OnStateChanged(IRunState::STATE s) override;
    // The runner's state; Death reports to the run manager.
    void SetState(State s);
    virtual void CheckFootstepEvent() {}
    virtual void UpdateInvincibleTime() {}
    virtual void ApplyJumping() {}
    virtual void ApplyRolling() {}
    // The jump curve's height at z for a shoes or vehicle jump; the current height until jumps are in.
    virtual float GetNextPositionHeight(float /*z*/) { return platformPos.y; }
    virtual bool IsJumpCurveDone(float /*z*/) const { return false; }
    virtual void CancelJump() {}
    // The collision step: may correct both positions; its result decides the pickup test.
    virtual COLLISION_DIRECTION UpdatePhysics(engine::Vector3& /*nextPosition*/, engine::Vector3& /*groundPosition*/,
                                              float /*dt*/, const engine::Vector3& /*currentPosition*/,
                                              const engine::Vector3& /*forward*/, const engine::Vector3& /*right*/,
                                              const engine::Vector3& /*centre*/)
    {
        return COLLISION_DIRECTION::NONE;
    }
    virtual void CheckItems(const engine::Vector3& /*start*/, const engine::Vector3& /*end*/, float /*radius*/) {}
    virtual void UpdateClimbing() {}
    virtual void StoreCameraPose(const engine::Quaternion& /*rotation*/, const engine::Vector3& /*centre*/) {}
    virtual void UpdateCameraBase() {}
    virtual void OnMegaHeadStart(float /*remainingSeconds*/) {}
    virtual void OnExpireRunningItem(int32_t /*id*/) {}
    virtual void RideBoard(bool /*ride*/) {}
    virtual void SetInvicible(float /*seconds*/, bool /*isEffect*/, bool /*isBlink*/) {}
    virtual void ClearAllAttachments() {}
    virtual void CancelLooking() {}

    // Counts of the frame's steps (tests check the order and the companion's double camera update).
    uint64_t cameraBaseUpdates = 0;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    using Frame = RunTrackLink::Frame;
    // Step 6 for the companion: the forward step also closes on its place ahead of the player.
    virtual float ForwardStep(float dt);
    void UpdateShadow(const engine::Vector3& groundPosition, const engine::Vector3& up);
    virtual void OnFramePlaced(const Frame& next);

    engine::Ref<engine::Animator> m_animator;
};

} // namespace zib
