/*
 * Starts a trackside prop's animation when the player's arrival time drops below a threshold, at
 * most once per activation. Awake finds the animator and the track object and takes a first state
 * and threshold from the object's name; SetInfo can then replace both by kind. Update measures the
 * arrival at the track object's platformPos and hands it to Step, which uses isPlay to fire once
 * until OnEnable clears it. Update also despawns the object inside the dump zone.
 */
#include "run/obstacle/TriggerAnimation.hpp"

#include "engine/anim/AnimationEvents.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "run/obstacle/ObstacleArrival.hpp"
#include "run/obstacle/ObstacleMotion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameObject.hpp"

namespace zib {

// Copies the scene reference alone; animator, track object, state and event connection concern one
// object and are set up by the copy's own Awake.
TriggerAnimation::TriggerAnimation(const TriggerAnimation& other) : Component(other), i_objFx(other.i_objFx) {}

void TriggerAnimation::Awake()
{
    m_animator = Animator::FindFirst(gameObject());
    m_InGameObj = gameObject()->GetComponentInChildren<ZibInGameObject>(true);
    if (Animator* animator = m_animator.get())
        m_effectEvent = AnimationEvents::Of(animator->gameObject())->On("PlayEffect", [this] { PlayEffect(); });
    ChooseState();
}

void TriggerAnimation::ChooseState()
{
    // With no animator the predicate answers false for each state asked about.
    Animator* animator = m_animator.get();
    ObstacleMotion::TriggerChoice choice =
        ObstacleMotion::ChooseTriggerState(ObstacleMotion::TriggerStem(gameObject()->name()),
                                           [animator](std::string_view s) { return animator && animator->HasState(s); });
    // An empty choice leaves the name and threshold as they were.
    if (!choice.animName.empty()) {
        m_animName = std::move(choice.animName);
        m_value = choice.value;
    }
}

void TriggerAnimation::OnEnable()
{
    // Re-arms the prop for another use. m_animName and m_value keep their last values here.
    isPlay = false;
    if (GameObject* fx = i_objFx.get())
        fx->SetActive(false);
}

void TriggerAnimation::SetInfo(ZibInGameObjectType type)
{
    if (ZibInGameObject* obj = m_InGameObj.get())
        obj->m_type = type;
    BoxCollider* box = gameObject()->GetComponentInChildren<BoxCollider>(true);
    switch (type) {
    case ZibInGameObjectType::SignL:
        Play("Idle_Right");
        m_animName = "Down_Right";
        m_value = 2.0f;
        break;
    case ZibInGameObjectType::SignR:
        Play("Idle_Left");
        m_animName = "Down_Left";
        m_value = 2.0f;
        break;
    // The threshold is -1, so Step holds back until arrival falls below -1; the box is switched
    // off.
    case ZibInGameObjectType::Sewer:
        if (box)
            box->SetEnabled(false);
        m_value = -1.0f;
        break;
    // Switches the box back on, because the same object may have been set up as Sewer before.
    case ZibInGameObjectType::SewerUp:
        if (box)
            box->SetEnabled(true);
        m_animName = "Up";
        m_value = 1.5f;
        break;
    default:
        break;
    }
}

void TriggerAnimation::PlayEffect()
{
    if (GameObject* fx = i_objFx.get())
        fx->SetActive(true);
}

void TriggerAnimation::Step(bool runnerRunning, float arrival, float speedRatio)
{
    // With m_value 1.5, an arrival of 1.6 waits and 1.4 plays. Written as a negation so that a NaN
    // arrival also waits.
    if (isPlay || !runnerRunning || !(arrival < m_value))
        return;
    isPlay = true;
    if (Animator* animator = m_animator.get()) {
        animator->SetSpeed(ObstacleMotion::TriggerSpeed(speedRatio));
        Play(m_animName);
    }
}

void TriggerAnimation::Play(std::string_view state)
{
    Animator* animator = m_animator.get();
    // A state the animator lacks is ignored and the current pose stays.
    if (animator && !state.empty() && animator->HasState(state))
        animator->Play(state);
}

void TriggerAnimation::Update()
{
    ZibInGameObject* obj = m_InGameObj.get();
    Vector3 at = obj ? obj->platformPos : Vector3::zero();
    ObstacleArrival::Frame frame;
    if (!ObstacleArrival::Track(at, frame))
        return;
    Step(frame.runnerRunning, frame.arrival, frame.speedRatio);
    // Comes last, since despawning ends this object's use.
    if (obj && ObstacleArrival::InDumpZone(at))
        obj->Despawn();
}

} // namespace zib
