// The runner's life cycle and its animation front: initialisation, the answer to the run state, the lobby
// idle, the run start, the revival after a continue and the stage finish, the animation calls every other
// part uses, and the shoes' footsteps.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Physics.hpp"
#include "run/camera/ZibInGameCamera.hpp"
#include "run/character/AnimatorProcessor.hpp"
#include "run/character/GoldPocketController.hpp"
#include "run/character/LookAtController.hpp"
#include "run/character/ZibFriendController.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/GameUIHub.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/sound/SoundManager.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

namespace {

// Points in one loop of "shoes_run", as fractions of its length, at which a footstep sounds.
constexpr std::array<float, 2> kFootstepMarks{0.2f, 0.7333333f};
// The leap stops short of the companion: from 10 units away the runner covers 9 and lands 1 unit
// in front.
constexpr float kFinishLeapShare = 0.9f;
constexpr float kFinishLeapFrom = 0.25f;
constexpr float kFinishLeapTo = 0.5f;
// What the leap assumes of "Finish_Start" when the model has no such state (its authored length).
constexpr float kFinishStartFallbackLength = 1.0f;

void Sound(SoundManager::EFFECT e)
{
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(e);
}

// The hook is optional and is tested before it is called; without one the setting screen counts as
// closed.
bool CharacterSettingShown()
{
    return ZibRunnerController::characterSettingShown && ZibRunnerController::characterSettingShown();
}

} // namespace

// ---- animation front ------------------------------------------------------------------------------------

engine::Animator* ZibRunnerController::animator() const
{
    if (engine::Animator* a = m_animator.get())
        return a;
    // The fallback result is not stored, so the model is searched on each call for as long as
    // m_animator is empty.
    return m_model ? engine::Animator::FindFirst(m_model.get()) : nullptr;
}

std::string ZibRunnerController::AnimationNameFor(std::string_view state) const
{
    if (!isJetpackOn())
        return std::string(state);
    std::string name(state);
    // In flight a "Move" state loses its last character before the prefix is added, so names that
    // differ only there share one jetpack clip: "Move1" and "Move2" would both become "Jet_Move",
    // while "run" becomes "Jet_run".
    if (name.find("Move") != std::string::npos && !name.empty())
        name.pop_back();
    return "Jet_" + name;
}

// Remembers the plain state name and plays the one that fits the current mode. Storing the name
// without the "Jet_" prefix is what lets SetMovingType() repeat it after the jetpack goes on or
// off.
void ZibRunnerController::PlayAnimation(std::string_view state, float fade, float normalizedTime, int layer)
{
    if (!isPlayerCharacter())
        return;
    // `state` may be a view of curAniState itself (a mode change plays the remembered state again): assign
    // copes with its own contents, and from here on only the copy is read.
    curAniState.assign(state.data(), state.size());
    PlayAnimationWithoutMovingType(AnimationNameFor(curAniState), fade, normalizedTime, layer);
}

// Plays exactly the state it is given and leaves curAniState alone, so a later repeat doesn't know
// about it.
void ZibRunnerController::PlayAnimationWithoutMovingType(std::string_view state, float fade, float normalizedTime,
                                                         int layer)
{
    if (!isPlayerCharacter())
        return;
    engine::Animator* a = animator();
    if (!a)
        return;
    // No fade means a hard cut; CrossFade is used only with a positive time.
    if (fade <= 0.0f)
        a->Play(state, layer, normalizedTime);
    else
        a->CrossFade(state, fade, layer, normalizedTime);
}

void ZibRunnerController::PlayAnimationFromStart(std::string_view state)
{
    // Names the start time explicitly, so the clip begins at its first frame, blended in over 0.2
    // s.
    PlayAnimation(state, 0.2f, 0.0f, -1);
}

void ZibRunnerController::SetAnimationBool(std::string_view param, bool value)
{
    if (!isPlayerCharacter())
        return;
    if (engine::Animator* a = animator())
        a->SetBool(param, value);
}

void ZibRunnerController::SetAnimationInt(std::string_view param, int value)
{
    if (!isPlayerCharacter())
        return;
    if (engine::Animator* a = animator())
        a->SetInteger(param, value);
}

bool ZibRunnerController::IsAnimating(std::string_view name) const
{
    // Without an animator the answer is false, so a loop waiting for a state needs its own limit,
    // as FinishRoutine() has.
    const engine::Animator* a = animator();
    return a && a->IsInState(name);
}

int ZibRunnerController::FootstepsBetween(float previousFraction, float fraction)
{
    int steps = 0;
    // The interval excludes its start and includes its end, so a mark hit exactly on a frame isn't
    // counted again on the next. From 0.15 to 0.25 gives one step, from 0.1 to 0.8 gives two, and
    // from 0.9 round to 0.05 gives none.
    for (float mark : kFootstepMarks)
        if (previousFraction < mark && mark <= fraction)
            ++steps;
    return steps;
}

void ZibRunnerController::CheckFootstepEvent()
{
    if (!isPlayerCharacter())
        return;
    const engine::Animator* a = animator();
    if (!a)
        return;
    const engine::AnimatorStateInfo info = a->GetCurrentStateInfo();
    if (info.name != "shoes_run")
        return;
    // The normalized time keeps growing as the clip loops, so only the fraction is kept: 3.25
    // becomes 0.25.
    const float f = info.normalizedTime - std::floor(info.normalizedTime);
    for (int i = FootstepsBetween(prevShoesRunAnimTime, f); i > 0; --i)
        Sound(SoundManager::EFFECT::ShoesRun);
    prevShoesRunAnimTime = f;
}

void ZibRunnerController::CancelLooking()
{
    if (LookAtController* look = lookAtController.get())
        look->Cancel();
}

void ZibRunnerController::LookAt(const engine::Vector3& pos)
{
    if (LookAtController* look = lookAtController.get())
        look->LookAt(pos, 3.0f);
}

void ZibRunnerController::BindModelParts()
{
    engine::GameObject* model = m_model.get();
    if (!model || !isPlayerCharacter())
        return;
    // The clips raise their events on the animator's object.
    if (engine::Animator* a = animator(); a && !a->gameObject()->GetComponent<AnimatorProcessor>())
        a->gameObject()->AddComponent<AnimatorProcessor>();
    LookAtController* look = model->GetComponent<LookAtController>();
    if (!look)
        look = model->AddComponent<LookAtController>();
    // Runs for a controller found on the model as well as for a new one, before the runner starts
    // using it.
    look->Init();
    lookAtController = look;
}

// ---- life cycle -----------------------------------------------------------------------------------------

void ZibRunnerController::Init()
{
    // The start position is taken once. Later calls come after a run has moved the runner, and
    // must bring it back to the first place instead of adopting the present one.
    if (!initPosTaken) {
        initPos = transform()->position();
        initPosTaken = true;
    }
    if (!lookAtController)
        lookAtController = gameObject()->GetComponentInChildren<LookAtController>(true);

    if (engine::GameObject* shadow = m_shadow.get())
        shadow->SetActive(true);
    // Done before the fields below are reset: turning modes off can make another mode current,
    // which sets a jump type, and can play animations. The later lines overwrite those leftovers.
    ResetItems();
    destroying = false;
    isKinematic = false;
    m_velocity = engine::Vector3::zero();
    m_state = State::Lobby;

    transform()->SetPosition(initPos);
    transform()->SetLocalRotation(engine::Quaternion::identity());
    platformPos = prevPlatfromPos = engine::Vector3::zero();
    ResetMotion();
    m_sideMoveData.Init(0.0f);
    m_verticalSpeed = 0.0f;

    SetInvicible(0.0f, false, false);
    m_jumpType = JUMPTYPE::NONE;
    m_isSpecialJump = false;
    // Follows ResetItems(), so the mode is already off and this call hides the box.
    if (isPlayerCharacter())
        UpdateCatBox(false);
    isTouchDelay = false;
    lastJumpButtonTime = -10.0f;
    lastRollButtonTime = -10.0f;
    // With no remembered state, a mode turned off before the next PlayAnimation() has nothing to
    // repeat.
    curAniState.clear();
    prevShoesRunAnimTime = 0.0f;
    if (isPlayerCharacter())
        if (ZibInGameCamera* camera = ZibInGameCamera::Instance())
            camera->Init();
}

void ZibRunnerController::StartRun()
{
    CancelLooking();
    // Interaction is a static switch on the controller class, so this is not limited to this
    // runner's own instance.
    LookAtController::SetInteractionEnable(false);
    SetState(State::Running);
}

void ZibRunnerController::OnRunStateChanged(IRunState::STATE s)
{
    using STATE = IRunState::STATE;
    switch (s) {
    case STATE::INITIALIZED:
    case STATE::LOBBY:
        // Must precede Init(): a finish or start routine still running could otherwise move the
        // runner or start the run after the reset.
        StopAllRoutines();
        Init();
        if (animator()) {
            SetAnimationBool("GameStart", false);
            PlayAnimation("idle0", 0.0f);
            if (gameObject()->activeInHierarchy())
                StartRoutine(IdleRoutine(), "Idle");
        }
        break;
    case STATE::START_INGAME:
        StopAllRoutines();
        // The full reset is repeated here, so a run that starts without passing through the lobby
        // still begins from the same state.
        Init();
        if (gameObject()->activeInHierarchy())
            StartRoutine(StartRunRoutine(), "StartRun");
        break;
    case STATE::GAME_END:
        FinishRun();
        break;
    default:
        break;
    }
}

engine::Routine ZibRunnerController::IdleRoutine()
{
    if (!isPlayerCharacter())
        co_return;
    float wait = 5.0f;
    for (;;) {
        // Looked at once per round, so after the lobby is left the routine may sleep out its
        // current wait before it ends.
        if (m_state != State::Lobby)
            co_return;
        if (CharacterSettingShown())
            PlayAnimation("idle0", 0.2f);
        co_await engine::Seconds(wait);
        const int a = engine::Random::Range(1, 3);
        // This sets the pause after the animation chosen now: "idle2" is given 10 s and the other
        // 5 s.
        wait = a == 2 ? 10.0f : 5.0f;
        // Something else may have been played during the wait, and it is replaced only if it is an
        // idle too.
        if (curAniState.find("idle") != std::string::npos)
            PlayAnimation(CharacterSettingShown() ? "idle0" : "idle" + std::to_string(a), 0.2f);
    }
}

engine::Routine ZibRunnerController::StartRunRoutine()
{
    SetAnimationBool("GameStart", true);
    co_await engine::Seconds(0.1f);
    // Played on the animator directly, so it is neither remembered nor given the jetpack prefix.
    // The running state follows 1.2 s later, about 1.3 s after the routine began.
    if (engine::Animator* a = animator(); a && isPlayerCharacter())
        a->Play("Game_Start");
    co_await engine::Seconds(1.2f);
    if (ZibInGameManager* manager = ZibInGameManager::Instance()) {
        manager->PlayAnimation("CameraStartRunning", 0.0f);
        manager->ToyRunning();
    }
    PlayAnimation("run", 0.2f);
    StartRun();
}

engine::Routine ZibRunnerController::RevivalRoutine()
{
    Sound(SoundManager::EFFECT::Revival);
    if (ZibInGameManager* manager = ZibInGameManager::Instance())
        manager->PlayAnimation("Fadeout", 0.0f);
    if (DynamicPlatform* track = DynamicPlatform::Instance())
        track->Blowup(transform()->position(), 100.0f, 10000.0f, 2.0f);
    AttachEffect("angelwing", 3.0f, engine::Vector3::zero());
    PlayAnimation("idle0", 0.2f);
    co_await engine::Seconds(0.5f);
    // The runner is already in the running state for one frame before "run" replaces the idle
    // pose.
    StartRun();
    co_await engine::NextFrame();
    PlayAnimation("run", 0.2f);
}

void ZibRunnerController::FinishRun()
{
    if (!isPlayerCharacter())
        return;
    if (engine::GameObject* shadow = m_shadow.get())
        shadow->SetActive(true);
    ResetItems();
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->ResetRunningItems();
    // Depends on ResetItems() having turned the cat box off; it then hides the box and returns the
    // runner to "run".
    UpdateCatBox(true);
    SetInvicible(0.0f, false, false);
    m_jumpType = JUMPTYPE::NONE;
    m_isSpecialJump = false;
    lastJumpButtonTime = -10.0f;
    lastRollButtonTime = -10.0f;
    isTouchDelay = false;
    finishBoundsHit = 0;
    finishReachedResult = false;
    // A repeated game end restarts the sequence, so two routines never move the runner at the same
    // time.
    StopRoutine("Finish");
    if (gameObject()->activeInHierarchy())
        StartRoutine(FinishRoutine(), "Finish");
}

bool ZibRunnerController::SideProbeTouches() const
{
    // Room for one hit is enough, because only touching or not touching matters. A probe that
    // isn't set is skipped, and with neither set the answer is false, so the finish doesn't wait.
    std::array<engine::Ref<engine::Collider>, 1> hit;
    for (const engine::Ref<engine::Transform>& probe : {pos_left_, pos_right_})
        if (const engine::Transform* t = probe.get())
            if (engine::Physics::OverlapSphere(t->position(), wall_check_radius, hit) > 0)
                return true;
    return false;
}

engine::Routine ZibRunnerController::FinishRoutine()
{
    ZibInGameManager* manager = ZibInGameManager::Instance();
    engine::Ref<ZibFriendController> companion = manager ? manager->m_friend : engine::Ref<ZibFriendController>();
    // Each wait counts the time it has waited on the unscaled clock, so a frozen game clock cannot hold it.
    float waited = 0.0f;
    // Each call adds one frame's time, so it must be called once per frame, with `waited` set back
    // to zero before each new wait. The loops test their real condition first, so a wait that is
    // already satisfied neither counts nor logs. With a limit of 2 s and frames of 0.5 s the
    // fourth call gives up.
    auto bound = [&](float limit, const char* what) {
        waited += engine::Time::unscaledDeltaTime();
        if (waited < limit)
            return false;
        ++finishBoundsHit;
        engine::Log::Warning("finish: ", what, " not seen after ", limit, " s; going on");
        return true;
    };

    // Out from between the walls before moving to the middle lane.
    waited = 0.0f;
    while (SideProbeTouches() && !bound(finishSideClearBound, "side probes clear"))
        co_await engine::NextFrame();
    m_sideMoveData.Move(0.0f, sidestepSpeed(), Transistor::Mode::LINEAR);

    // The companion stops at the end of the track.
    waited = 0.0f;
    if (!companion)
        engine::Log::Warning("finish: no companion; the leap goes straight ahead");
    // The reference is tested on each pass, so a companion that disappears also ends the wait.
    while (companion && companion->m_state != State::Death && !bound(finishCompanionBound, "companion stopped"))
        co_await engine::NextFrame();

    destroying = true;
    isKinematic = false;
    m_velocity = engine::Vector3::zero();
    const engine::Vector3 from = transform()->position();
    // The landing point is fixed here, and later movement of the companion doesn't shift it.
    // Without a companion the runner leaps 3 units forward.
    const engine::Vector3 to = companion ? engine::Vector3::Lerp(from, companion->transform()->position(), kFinishLeapShare)
                                         : from + transform()->forward() * 3.0f;
    // FinishRun() has turned the jetpack off, so the state is played under its plain name, the one
    // IsAnimating() looks for below.
    PlayAnimation("Finish_Start", 0.2f);

    // The leap follows the clip: from a quarter of it to half of it. A model without the state (or one that
    // never reaches it) is timed by the clip's authored length instead.
    const float playedAt = engine::Time::time();
    bool byClock = false;
    waited = 0.0f;
    while (!IsAnimating("Finish_Start")) {
        if (bound(finishStateBound, "\"Finish_Start\" state")) {
            byClock = true;
            break;
        }
        co_await engine::NextFrame();
    }
    auto normalized = [&]() {
        if (!byClock)
            if (const engine::Animator* a = animator(); a && a->IsInState("Finish_Start"))
                return a->GetCurrentNormalizedTime();
        // Once the state is not being played, timing stays on the clock for the rest of the leap
        // and never switches back. With a length of 1 s, 0.3 s after the play call counts as 0.3.
        byClock = true;
        return (engine::Time::time() - playedAt) / kFinishStartFallbackLength;
    };
    waited = 0.0f;
    while (normalized() < kFinishLeapFrom && !bound(finishStateBound, "\"Finish_Start\" quarter"))
        co_await engine::NextFrame();

    Sound(SoundManager::EFFECT::Jump);
    // Read again because the runner may have moved while the clip was getting to its first
    // quarter.
    const engine::Vector3 jumpStart = transform()->position();
    const float s = normalized();
    waited = 0.0f;
    for (;;) {
        const float span = kFinishLeapTo - s;
        // Progress is measured from where the clip really was at takeoff: starting at 0.3 the span
        // is 0.2, so 0.4 is halfway. If the clip is already at or past its half, the span is not
        // positive and the runner lands at once, without a division by zero.
        float progress = span > 0.0f ? engine::Mathf::Clamp01((normalized() - s) / span) : 1.0f;
        // When the limit runs out the runner is set on the landing point instead of being left in
        // mid-air.
        if (bound(finishStateBound, "\"Finish_Start\" half"))
            progress = 1.0f;
        transform()->SetPosition(engine::Vector3::Lerp(jumpStart, to, progress));
        if (progress >= 1.0f)
            break;
        co_await engine::NextFrame();
    }

    Sound(SoundManager::EFFECT::Punch_End);
    // Asked for again after the leap's many frames, since the companion may have gone in the
    // meantime.
    if (ZibFriendController* c = companion.get())
        c->BlowUP_Dead();
    co_await engine::Seconds(1.0f);

    PlayAnimation("Finish_End", 0.2f);
    if (manager)
        manager->PlayAnimation("CameraZoom", 0.3f);
    Sound(SoundManager::EFFECT::Jump);
    co_await engine::Seconds(1.5f);

    // Set before the hub is asked for, so it records that the sequence got this far even when
    // there is no hub to show the result.
    finishReachedResult = true;
    if (IGameUIManager* hub = IGameUIManager::Get())
        hub->StartGameResult();
}

} // namespace zib
