#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <span>
#include <vector>

#include "data/content/ZibInGameObjectType.hpp"
#include "data/hooks/IRunState.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "run/manager/InGameManager.hpp"
#include "run/manager/RunTrackLink.hpp"
#include "run/manager/SpeedLaw.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/pool/PooledObject.hpp"
#include "run/character/GoldPocketController.hpp"
#include "run/character/LookAtController.hpp"
#include "run/object/ZibInGameObject.hpp"

namespace engine {
class Animator;
class Collider;
class Transform;
struct RaycastHit;
} // namespace engine

namespace zib {

class PlatformNode;
class InGameConfigData;

// A reference to a track object that reads none once the object is destroyed (a restart destroys them all)
// or, for a pooled one, once the spawn it was taken at is over: a recycled object is another object.
struct TrackObjectRef {
    engine::Ref<ZibInGameObject> object;
    uint32_t generation = 0;
    bool pooled = false;

    TrackObjectRef() = default;
    explicit TrackObjectRef(ZibInGameObject* o);
    ZibInGameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // The same spawn of the same object (both none counts as the same).
    bool SameAs(const TrackObjectRef& other) const { return get() == other.get() && (!get() || generation == other.generation); }
};

// The player runner (and, derived, the companion): its place in track coordinates, the speed law and the order
// of one runner frame (ZibRunnerController.cpp), its input and lane changes (_Input.cpp), jumps, rolls and
// height (_Jump.cpp), and its collision step, hits and death (_Collision.cpp). The moving modes, pickups,
// sequences and the companion add theirs in their own marked blocks below.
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
    static constexpr float kDefaultStart = -std::numeric_limits<float>::infinity();

    // A timed transition of one value on the game clock (the lane coordinate). Zero-length moves arrive at
    // once, and the value never becomes a non-number whatever the order of the calls in a frame.
    struct Transistor {
        enum class Mode : int32_t { LINEAR = 0, X2 = 1 };
        float minX = -1.0f;
        float maxX = 1.0f;
        float targetX = 0.0f;
        float startX = 0.0f;
        float currentX = 0.0f;
        float pastX = 0.0f;    // the last whole lane the value passed close by
        float startTime = 0.0f;
        float endTime = 0.0f;  // 0: nothing under way
        Mode mode = Mode::LINEAR;

        // Target, current and past value v, nothing under way.
        void Init(float v);
        // Starts a move to x at `speed` per second; a target outside minX..maxX is dropped (what runs goes on).
        void Move(float x, float speed, Mode m);
        // The value jumps to x; a move under way goes on from there to the same target by the same end.
        void Set(float x);
        // Advances to the game clock and returns the current value.
        float Update();
        bool IsTransitioning() const { return endTime > 0.0f; }
        bool CanTransit() const;
        float GetTargetX() const { return targetX; }
        float GetPrevX() const { return pastX; }
    };
    struct SideMoveData : Transistor {};

    enum class eDirectionClimbingWall : int32_t { NONE = 0, LEFT = 1, RIGHT = 2 };

    // The jump-over detector: what the runner cleared between taking off and landing. Objects are held as
    // TrackObjectRefs; a bus car counts as its train's last car.
    struct JUMP_DATA {
        TrackObjectRef m_startingObject;
        std::vector<TrackObjectRef> m_checkingObjects;
        engine::Vector3 m_startingPosition;
        bool checking = false;

        void StartJump(ZibInGameObject* foothold, const engine::Vector3& position);
        bool OnTheAir(ZibInGameObject* under, const engine::Vector3& position);
        ZibInGameObject* OnLanding(ZibInGameObject* foothold, const engine::Vector3& position);
        static ZibInGameObject* Counted(ZibInGameObject* o);
    };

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

    // The run state reached the runner. Until its sequences are in, a run start puts it at the start of the
    // track, running; the lobby stands it there.
    void OnStateChanged(IRunState::STATE s) override;
    // The runner's state; Death reports to the run manager.
    void SetState(State s);
    virtual void CheckFootstepEvent();
    virtual void CheckItems(const engine::Vector3& start, const engine::Vector3& end, float radius);
    virtual void StoreCameraPose(const engine::Quaternion& rotation, const engine::Vector3& centre);
    virtual void UpdateCameraBase();
    virtual void OnMegaHeadStart(float remainingSeconds);
    virtual void OnExpireRunningItem(int32_t id);
    virtual void RideBoard(bool ride);
    virtual void ClearAllAttachments();
    virtual void CancelLooking();

    // --- hooks shared by the runner's parts -------------------------------------------------------------
    // Minimal bodies in ZibRunnerController_SharedHooks.cpp until the moving modes and sequences bring theirs.
    bool isJetpackOn() const { return IsMovingTypeOn(MOVING_TYPE::JETPACK); }
    bool isCatBoxOn() const { return IsMovingTypeOn(MOVING_TYPE::CAT_BOX); }
    bool isBoarding() const { return IsMovingTypeOn(MOVING_TYPE::BOARD); }
    bool isShoesOn() const { return IsMovingTypeOn(MOVING_TYPE::SHOES); }
    bool isRollingHamsterOn() const { return IsMovingTypeOn(MOVING_TYPE::HAMSTER_ROLLING_JUMP); }
    // Turns a moving mode on or off (duration: the jetpack's coin trail).
    virtual void SetMovingType(MOVING_TYPE m, bool on, float duration = 0.0f);
    // Cross-fades the runner's model to `state` (fade 0: at once), renamed for the jetpack.
    virtual void PlayAnimation(std::string_view state, float fade = 0.2f, float normalizedTime = kDefaultStart,
                               int layer = -1);
    virtual void PlayAnimationWithoutMovingType(std::string_view state, float fade = 0.2f,
                                                float normalizedTime = kDefaultStart, int layer = -1);
    virtual void SetAnimationBool(std::string_view param, bool value);
    virtual void SetAnimationInt(std::string_view param, int value);
    engine::Animator* animator() const;
    virtual void AttachEffect(std::string_view effectName, float destroyTime, const engine::Vector3& offset);
    virtual void DetachEffect(std::string_view effectName);
    virtual void SetActiveRenderer(bool isOn);
    // A touch-down in the gold pocket asks the gold-pocket controller for a tap coin.
    virtual void CreateTapCoin();
    // Scene value: the cat box's own state machine.
    engine::Ref<engine::Animator> cat_box_animator;

    // ---- motion block: input and lane changes, jump and height, collision and death -------------------
    // Input and lanes (ZibRunnerController_Input.cpp).
    void Left();
    void Right();
    void Up();
    void Down();
    void TryRide();
    bool IsJumpSp() const { return m_jumpType == JUMPTYPE::SPECIAL && m_isSpecialJump; }
    // Also tells the run data whether the gold pocket runs (the HUD gauges stand still meanwhile).
    bool IsGoldPocket();
    bool isClimbing() const { return CurrentMovingType() == MOVING_TYPE::CLIMBING; }
    virtual void UpdateClimbing();
    void GetBackToLaneWhileClimbing();
    void PlaySidestepSound();

    float lastJumpButtonTime = -10.0f;
    float lastRollButtonTime = -10.0f;
    bool isDown = false;
    bool isTouchDelay = false;
    // Scene values: where a climbable wall is looked for beside the runner, how far a climb moves, and the
    // probe around the runner while climbing (and for ground traps).
    float wall_check_radius = 0.1f;
    engine::Ref<engine::Transform> pos_left_;
    engine::Ref<engine::Transform> pos_right_;
    float climbing_x_offset = 1.0f;
    float climbable_obj_check_radius_ = 0.5f;
    float prev_pos_x_before_climbing_ = 0.0f;
    eDirectionClimbingWall wall_direction_ = eDirectionClimbingWall::NONE;
    float climb_start_time = -1.0f;
    float climb_end_time = 0.0f;

    // Jump, roll and height (ZibRunnerController_Jump.cpp).
    virtual void ApplyJumping();
    virtual void ApplyRolling();
    void SetJump(JUMPTYPE type);
    void SetRoll(bool start);
    virtual void CancelJump();
    // The curve height at z for a shoes or vehicle jump; false once its curve is done (0 and true otherwise).
    virtual bool GetNextPositionHeight(float z, float& y);
    float GetNextPositionHeight(float z);
    bool IsJumpCurveDone(float z);
    void OnGrounded();
    void OnTheAir(ZibInGameObject* objectBelow);
    void UpdateVerticalSpeed(float deltaTime);
    // Step 8 of the frame: the height from the jump curve, or from the vertical speed under gravity.
    void StepHeight(float dt);
    // Gravity alone moves the runner's height this frame (not steered, not on a curve, not resting).
    bool InFreeFlight() const;
    JUMPTYPE GetJumpType() const { return m_jumpType; }
    bool isGrounded() const { return m_footholdObject.get() != nullptr; }
    bool isOnTheGround() const;
    // Forgets every jump, roll and request (the runner's initialisation).
    void ResetMotion();

    float jumpRepeatTime = 0.05f;
    float jumpTimeout = 0.15f;
    float lastJumpTime = -1.0f;
    engine::Vector3 jumpStartPosition;
    // Height over progress 0..1 of the shoes and vehicle jumps (scene values; a parabola up to 1 and back to 0 unless
    // the scene gives its own).
    static engine::AnimationCurve DefaultJumpCurve();
    engine::AnimationCurve m_shoesJumpCurve = DefaultJumpCurve();
    engine::AnimationCurve m_pogoJumpCurve = DefaultJumpCurve();
    float pogoJumpDistance = 60.0f;
    static constexpr float shoesJumpDistance = 10.0f;
    bool rolling = false;
    float lastRollTime = -1.0f;
    TrackObjectRef m_footholdObject;
    float lastGroundedTime = 0.0f;
    JUMP_DATA jumpData;

    // Collision, hits and death (ZibRunnerController_Collision.cpp).
    // The collision step: may correct both positions; its result decides the pickup test.
    virtual COLLISION_DIRECTION UpdatePhysics(engine::Vector3& nextPosition, engine::Vector3& groundPosition, float dt,
                                              const engine::Vector3& currentPosition, const engine::Vector3& forward,
                                              const engine::Vector3& right, const engine::Vector3& centre);
    COLLISION_DIRECTION FrontCollision(engine::Transform* target);
    bool CheckCollision(const engine::Vector3& start, const engine::Vector3& end, float radius, engine::RaycastHit& hit) const;
    bool CheckFrontCollision(const engine::Vector3& start, const engine::Vector3& end, engine::RaycastHit& hit) const;
    virtual void SetInvicible(float invincibleTime, bool isEffect, bool isBlink);
    virtual void UpdateInvincibleTime();
    void PlayCollisionSound();
    // The ground-trap test on the colliders around the runner; true when it killed.
    bool CheckGroundTrap(std::span<const engine::Ref<engine::Collider>> around);
    engine::Routine ProcessDeathAni(bool hitByMovingBus);
    // Every cast of the runners passes through them.
    static int CastLayerMask();

    static constexpr float stepOffset = 0.6f * sphereRadius;
    float slopeLimitAngle = 42.0f;
    engine::Ref<engine::Transform> pos_front_;      // scene values: points ahead of the runner
    engine::Ref<engine::Transform> pos_closeFront_;
    float invincibleDuration = 0.0f;
    bool isInvincible = false;
    bool onInvincibleBlink = false;
    // How the last death came (the fly-off after a moving bus), for the sequences and tests.
    bool lastDeathByMovingBus = false;
    engine::RoutineHandle m_deathRoutine;
    // The ray from the runner toward the close point ahead: its nearest hits, the surface underfoot left out.
    int CloseFrontHits(std::span<engine::RaycastHit> out) const;
    // A cat box sends what it hits flying sideways.
    void BlowAwayByCatBox(engine::Transform* target);
    // The blink's renderer switch, paid only when it changes.
    void ShowRenderers(bool on);
    bool m_renderersShown = true;
    // ---- end of motion block ----

    // ---- modes block: moving modes, pickups, gold pocket, sequences, models and animation events ----
    // Moving modes, pickups, props and the gold pocket (ZibRunnerController_Modes.cpp).
    void SetMagnet(bool on);
    void UpdateCatBox(bool is_playing);
    // Every mode off (suspended ones included), every prop and effect back to its pool, the gold pocket stopped.
    void ResetItems();
    void Attach(std::string_view name, std::string_view target);
    void Detach(std::string_view name);
    void AttachBoard();
    void DetachBoard();
    bool HasAttachment(std::string_view name) const;
    bool HasEffect(std::string_view name) const;
    engine::GameObject* AttachedEffect(std::string_view name) const;
    engine::Routine GoldPocketMode();
    // The scene's controller, or one made under the runner on first use.
    GoldPocketController* goldPocketController();
    void CoinSound();

    bool isPrevBoad = false;
    bool isPrevShoes = false;
    std::string curAniState;
    float coinPitchTimer = -10.0f;
    float coinPitch = 1.0f;
    float goldPocketTimeLeft = 0.0f;
    // Props and effects on the runner by name; a pooled one that went back (or was reused) reads none.
    std::vector<std::pair<std::string, engine::SpawnHandle>> attachments;
    std::vector<std::pair<std::string, engine::SpawnHandle>> effects;
    // Scene values: the cat box around the runner and the gold pocket's coin shower.
    engine::Ref<engine::GameObject> cat_box_;
    engine::Ref<GoldPocketController> m_GoldPocketController;
    // The jetpack's coin trails laid (tests: one per jetpack start, none on other mode changes).
    int jetpackTrailsStarted = 0;

    // Sequences, the animation front and clip events (ZibRunnerController_Sequences.cpp).
    void Init();
    void StartRun();
    // The stage-clear sequence (the companion has its own).
    virtual void FinishRun();
    // The runner's answer to the run state: reinitialise, idle, start, finish.
    void OnRunStateChanged(IRunState::STATE s);
    engine::Routine RevivalRoutine();
    void PlayAnimationFromStart(std::string_view state);
    bool IsAnimating(std::string_view name) const;
    void LookAt(const engine::Vector3& pos);
    // The bound model's clip-event receiver and head look (added when the model has none); InitModel calls it.
    void BindModelParts();
    // The played name for a requested one: in the jetpack "Jet_" in front, a side step without its digit.
    std::string AnimationNameFor(std::string_view state) const;
    // The footstep marks of the shoes run crossed between two fractions of its loop (0, 1 or 2).
    static int FootstepsBetween(float previousFraction, float fraction);

    engine::Vector3 initPos;
    bool initPosTaken = false;
    engine::Ref<LookAtController> lookAtController;
    float prevShoesRunAnimTime = 0.0f;
    // Whether the lobby's character-setting panel is shown (none: not shown); the lobby idle plays "idle0" then.
    static inline bool (*characterSettingShown)() = nullptr;
    // The finish never hangs: each of its waits gives up after its bound (logged) and goes on.
    float finishSideClearBound = 3.0f;
    // The stop wall stands a few units past the companion's place at the stage's end, so it stops at once; a
    // stage without its wall goes on without it after this.
    float finishCompanionBound = 3.0f;
    float finishStateBound = 2.0f;
    // Which bounds the last finish hit (tests and logs), and whether it reached the result.
    int finishBoundsHit = 0;
    bool finishReachedResult = false;

protected:
    engine::Routine IdleRoutine();
    engine::Routine StartRunRoutine();
    engine::Routine FinishRoutine();
    bool SideProbeTouches() const;

public:
    // ---- end of modes block ----

    // ---- friend block: what the companion, camera and tutorial need of the runner ----
    // ---- end of friend block ----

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
    // A model was bound (InitModel): the companion takes its toy's state machine here.
    virtual void OnModelBound();
    // Left (-1) or right (+1): the climb start or the lane change.
    void SideCommand(int dir);

    engine::Ref<engine::Animator> m_animator;
};

using SideMoveData = ZibRunnerController::SideMoveData;

} // namespace zib
