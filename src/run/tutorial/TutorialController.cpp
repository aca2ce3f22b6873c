/*
 * Teaches the run's swipes one step at a time. Update polls touches and keys, then probes ahead of
 * and beside the runner; when a probe meets the current step's kind of object, the time scale goes
 * to 0 and a pointer animation plays. A swipe or key that fits the step goes through SwipeGesture,
 * which releases the game, moves the runner and advances currentdRunStepID. m_frozen joins the two
 * halves: probing runs only while it is false, and a swipe counts only while it is true. After the
 * last step a routine records the tutorial as finished, switches the run to PLAYING and removes
 * the component.
 */
#include "run/tutorial/TutorialController.hpp"

#include <cmath>

#include "data/progress/MyInfo.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "run/character/ZibInGameInputManager.hpp"
#include "run/manager/InGameTimeManager.hpp"

namespace zib {

namespace {

using engine::Vector3;
using T = ZibInGameObjectType;
using S = TutorialController::SWIPE_TYPE;

constexpr size_t kProbeColliders = 16;

// Prefers the run's time manager and writes the engine's scale directly only when there is no
// manager.
void SetScale(float s)
{
    if (InGameTimeManager* time = InGameTimeManager::Instance())
        time->SetTimeScale(s);
    else
        engine::Time::SetTimeScale(s);
}

// Without a manager the state reads as UNINIT, so the checks for PLAYING_TUTORIAL fail and both
// watching and polling stay off.
IRunState::STATE RunState()
{
    const InGameManager* manager = InGameManager::Instance();
    return manager ? manager->GetState() : IRunState::STATE::UNINIT;
}

// An empty result tells Watch not to freeze for the object ahead; WatchSide is given the pointer
// names for the climbs instead.
std::string_view PointerFor(S swipe)
{
    switch (swipe) {
    case S::LEFT:
        return "Swipe_Left_New";
    case S::RIGHT:
        return "Swipe_Right_New";
    case S::UP:
        return "Swipe_Up_New";
    case S::DOWN:
        return "Swipe_Down_New";
    default:
        return {}; // the climbs show theirs when the wall is seen beside the runner
    }
}

} // namespace

// Copies the scene values alone. Step progress, seen objects, freeze and touch state start from
// their defaults, and Awake works out the runner, the pixel distance and the steps again for the
// copy.
TutorialController::TutorialController(const TutorialController& other)
    : Component(other), minSwipeInch(other.minSwipeInch), i_aniPointer(other.i_aniPointer),
      i_pointerObject(other.i_pointerObject)
{
}

void TutorialController::Start()
{
    // A tutorial finished before has nothing to show: the pointer and the tutorial go.
    if (MyInfo::Instance().isFinishTutorial()) {
        if (engine::GameObject* pointer = i_pointerObject.get())
            engine::Destroy(pointer);
        engine::Destroy(this);
    }
}

void TutorialController::Awake()
{
    runner = GetComponent<ZibRunnerController>();
    const float dpi = engine::Screen::dpi();
    // A dpi that is zero, negative or not finite is replaced by 200. With minSwipeInch at 0.03
    // that asks for a drag of more than 6 pixels.
    minSwipeDistancePixels = (dpi > 0.0f && std::isfinite(dpi) ? dpi : 200.0f) * minSwipeInch;
    runSteps = {{
        {T::FN, S::LEFT},
        {T::FN, S::RIGHT},
        {T::JumpObstacle, S::UP},
        {T::SlideObstacle2, S::DOWN},
        {T::Climbable_Object, S::RIGHT_CLIMB},
    }};
}

void TutorialController::OnStateChanged(IRunState::STATE s)
{
    if (s == IRunState::STATE::PLAYING_TUTORIAL) {
        // A new attempt: from the first step, nothing seen yet.
        currentdRunStepID = 0;
        frontObj = leftObj = rightObj = {};
        m_bDrag = false;
        PlayPointer("Hidden");
        return;
    }
    // Leaving the tutorial's state (a restart, the lobby) lets go of a freeze it held.
    if (m_frozen) {
        m_frozen = false;
        SetScale(1.0f);
        PlayPointer("Hidden");
    }
}

// The bound on currentdRunStepID also guards the runSteps lookups in Watch and WatchSide, which do
// not check it themselves.
bool TutorialController::Watching() const
{
    const ZibRunnerController* r = runner.get();
    return r && r->running() && !m_completing && currentdRunStepID < kStepCount &&
           RunState() == IRunState::STATE::PLAYING_TUTORIAL;
}

void TutorialController::Update()
{
    // Input comes first: a swipe that ends a freeze lets the probes run in the same frame, already
    // against the next step.
    PollInput();
    if (!m_frozen && Watching())
        Watch();
}

void TutorialController::LateUpdate()
{
    // The runner frame sets the time scale back to 1 every frame; the freeze holds until the asked swipe.
    if (!m_frozen)
        return;
    // Only the flag is dropped here; the time scale is left as the frame set it.
    if (RunState() != IRunState::STATE::PLAYING_TUTORIAL) {
        m_frozen = false;
        return;
    }
    SetScale(0.0f);
}

void TutorialController::Freeze(std::string_view pointer)
{
    m_frozen = true;
    SetScale(0.0f);
    PlayPointer(pointer);
}

// Looks kLookAhead units forward from a point shifted by 0.2 of the gravity vector. An object is
// remembered even when its type does not fit the step, so it is not judged again while it stays
// the last one seen. The two FN steps therefore need two different objects.
void TutorialController::Watch()
{
    ZibRunnerController* r = runner.get();
    const RunStep& step = runSteps[currentdRunStepID];
    const engine::Transform* body = r->transform();
    const Vector3 start = body->position() + r->gravity * 0.2f;
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(start, start + body->forward() * kLookAhead, hit, ZibRunnerController::CastLayerMask(),
                                  engine::QueryTriggerInteraction::Ignore)) {
        const TrackObjectRef seen(ZibInGameObject::GetZibInGameObject(hit.collider.get()));
        if (seen && !seen.SameAs(frontObj)) {
            frontObj = seen;
            if (ZibInGameObject::GetType(hit.collider.get()) == step.objType) {
                const std::string_view pointer = PointerFor(step.swipeType);
                if (!pointer.empty()) {
                    Freeze(pointer);
                    return;
                }
            }
        }
    }
    WatchSide(r->pos_left_.get(), leftObj, S::LEFT_CLIMB, "Swipe_Left_New");
    // The right side waits if the left one has just frozen the game, so one freeze shows one
    // pointer.
    if (!m_frozen)
        WatchSide(r->pos_right_.get(), rightObj, S::RIGHT_CLIMB, "Swipe_Right_New");
}

// Looks for a climbable object within 0.1 of the probe; if several overlap, the last one found
// counts. The wall is remembered before the step is checked, so a wall first met during an earlier
// step does not freeze the game later while it is still the remembered one. Finding no wall leaves
// the memory as it was.
void TutorialController::WatchSide(engine::Transform* probe, TrackObjectRef& seen, SWIPE_TYPE climb,
                                   std::string_view pointer)
{
    if (!probe)
        return;
    std::array<engine::Ref<engine::Collider>, kProbeColliders> found;
    const int n = engine::Physics::OverlapSphere(probe->position(), 0.1f, found);
    TrackObjectRef wall;
    for (int i = 0; i < n; ++i) {
        ZibInGameObject* o = ZibInGameObject::GetZibInGameObject(found[static_cast<size_t>(i)].get());
        if (o && o->m_type == T::Climbable_Object)
            wall = TrackObjectRef(o);
    }
    if (!wall || wall.SameAs(seen))
        return;
    seen = wall;
    const RunStep& step = runSteps[currentdRunStepID];
    if (step.objType == T::Climbable_Object && step.swipeType == climb)
        Freeze(pointer);
}

// Splits the circle into quarters: below 90 is right, below 180 down, below 270 left, and the rest
// up. A level swipe to the right has angle 45 and lands in the middle of the first quarter. A
// climb accepts the same swipe as a plain move to its side.
bool TutorialController::CheckTouchCorrectly(float angle, const RunStep& step)
{
    if (angle < 90.0f)
        return step.swipeType == S::RIGHT || step.swipeType == S::RIGHT_CLIMB;
    if (angle < 180.0f)
        return step.swipeType == S::DOWN;
    if (angle < 270.0f)
        return step.swipeType == S::LEFT || step.swipeType == S::LEFT_CLIMB;
    return step.swipeType == S::UP;
}

void TutorialController::SwipeGesture(float angle)
{
    // Frozen by the tutorial itself (the runner frame has already set this frame's scale back to 1).
    if (!m_frozen || currentdRunStepID >= kStepCount)
        return;
    const RunStep step = runSteps[currentdRunStepID];
    if (!CheckTouchCorrectly(angle, step))
        return;
    // The freeze is released before the runner moves, so the move starts with time running. A
    // swipe that does not fit has returned above and leaves the freeze in place.
    m_frozen = false;
    SetScale(1.0f);
    PlayPointer("Hidden");
    MoveCharacter(step.swipeType);
    ++currentdRunStepID;
    // Passing the last step raises the index from 4 to 5, which equals kStepCount and stops the
    // watching; m_completing lets the closing routine start only once.
    if (currentdRunStepID >= kStepCount && !m_completing) {
        m_completing = true;
        StartRoutine(Completion(), "Completion");
    }
}

void TutorialController::MoveCharacter(SWIPE_TYPE swipe)
{
    ZibRunnerController* r = runner.get();
    if (!r)
        return;
    switch (swipe) {
    case S::LEFT:
    case S::LEFT_CLIMB:
        r->Left();
        break;
    case S::RIGHT:
    case S::RIGHT_CLIMB:
        r->Right();
        break;
    case S::UP:
        r->Up();
        break;
    case S::DOWN:
        r->Down();
        break;
    }
}

// A missing animator or state is passed over, so freezing and releasing work without the pointer.
void TutorialController::PlayPointer(std::string_view state)
{
    engine::Animator* pointer = i_aniPointer.get();
    if (pointer && pointer->HasState(state))
        pointer->Play(state);
}

engine::Routine TutorialController::Completion()
{
    co_await engine::Seconds(kCompletionDelay);
    // The finish is recorded before the state changes, so code reacting to PLAYING already finds
    // the tutorial done. Destroying the component comes last because the routine belongs to it.
    MyInfo::Instance().FinishTutorial();
    if (InGameManager* manager = InGameManager::Instance())
        manager->SetState(IRunState::STATE::PLAYING);
    if (engine::GameObject* pointer = i_pointerObject.get())
        engine::Destroy(pointer);
    engine::Destroy(this);
}

void TutorialController::OnPointerDown(engine::Vector2 position)
{
    touchStartPos = position;
    m_bDrag = false;
}

// Measures from the press point, so a slow drag counts as well. m_bDrag is set at the first
// crossing whether or not the swipe fits the step; after a wrong swipe the finger has to be
// pressed again.
void TutorialController::OnPointerMove(engine::Vector2 position)
{
    const ZibRunnerController* r = runner.get();
    if (m_bDrag || (r && r->IsMovingTypeOn(ZibRunnerController::MOVING_TYPE::GOLDPOCKET)))
        return;
    const engine::Vector2 delta = position - touchStartPos;
    // The negated comparison also turns away a length that is not a number.
    if (!(delta.magnitude() > minSwipeDistancePixels))
        return;
    const float angle = ZibInGameInputManager::SwipeAngle(delta);
    engine::Log::Info("tutorial swipe angle ", angle);
    m_bDrag = true;
    SwipeGesture(angle);
}

// Follows one finger at a time: the first to begin is tracked until it ends or is cancelled, and
// other fingers are skipped meanwhile.
void TutorialController::PollInput()
{
    if (RunState() != IRunState::STATE::PLAYING_TUTORIAL) {
        // A finger held across a change of state is forgotten and must be pressed anew.
        m_touching = false;
        return;
    }
    for (const engine::Touch& t : engine::Input::touches()) {
        // A press of the tracked finger starts a new touch even if its release went unseen.
        if (!m_touching || (t.fingerId == m_finger && t.phase == engine::TouchPhase::Began)) {
            if (t.phase != engine::TouchPhase::Began)
                continue;
            m_touching = true;
            m_finger = t.fingerId;
            OnPointerDown(t.position);
            continue;
        }
        if (t.fingerId != m_finger)
            continue;
        if (t.phase == engine::TouchPhase::Moved) {
            OnPointerMove(t.position);
        } else if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) {
            m_touching = false;
            // The release point is tested too, so a quick flick counts even if no Moved phase
            // passed the threshold.
            OnPointerMove(t.position);
        }
    }
    // The arrow keys stand for the four swipes (the angles of a swipe in each direction).
    using engine::Input;
    using engine::KeyCode;
    // Each angle is the middle of its quarter in CheckTouchCorrectly, and the else chain lets one
    // direction act per frame.
    if (Input::GetKeyDown(KeyCode::RightArrow))
        SwipeGesture(45.0f);
    else if (Input::GetKeyDown(KeyCode::DownArrow))
        SwipeGesture(135.0f);
    else if (Input::GetKeyDown(KeyCode::LeftArrow))
        SwipeGesture(225.0f);
    else if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::Space))
        SwipeGesture(315.0f);
}

} // namespace zib
