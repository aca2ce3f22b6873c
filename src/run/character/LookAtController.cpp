/*
 * Blends a character's head toward a world point through the animator's look-at pass. LookAt sets
 * a target and a time window; each LateUpdate turns that window into a weight and moves the
 * followed point toward the target, and the animator's IK event hands both to the animator. Init
 * has to run first: it finds the neck, without which UpdateLook does nothing, and subscribes to
 * that event.
 */
#include "run/character/LookAtController.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "library/util/Util.hpp"

namespace zib {

void LookAtController::Init()
{
    if (LookAtController* current = Instance(); current && current != this)
        ReleaseInstance(current);
    ClaimInstance(this);
    animator = engine::Animator::FindFirst(gameObject());
    engine::Transform* root = transform();
    neck = Util::FindChildIncludingDeactivated(root, "Bip001 Head");
    belly = Util::FindChildIncludingDeactivated(root, "Bip001 Spine1");
    head = Util::FindChildIncludingDeactivated(root, "Bip001 HeadNub");
    lfoot = Util::FindChildIncludingDeactivated(root, "Bip001 L Foot");
    rfoot = Util::FindChildIncludingDeactivated(root, "Bip001 R Foot");
    // Cleared first, so a repeated Init on a model without an animator keeps no earlier
    // subscription.
    m_ik = {};
    if (engine::Animator* a = animator.get())
        m_ik = a->onAnimatorIK().Subscribe([this] { OnAnimatorIK(); });
}

void LookAtController::SetInteractionEnable(bool on)
{
    interactionEnabled = on;
    LookAtController* instance = Instance();
    // Turning interaction off also ends the current look; turning it on resets nothing.
    if (!on && instance) {
        instance->lookAtStartTime = 0.0f;
        instance->lookAtEndTime = 0.0f;
        instance->dragging = false;
        instance->headhitTime = 0.0f;
        instance->headhitCount = 0;
    }
}

// A zero end time makes UpdateLook write weight 0 on its next pass, with no blend out.
void LookAtController::Cancel()
{
    lookAtStartTime = 0.0f;
    lookAtEndTime = 0.0f;
}

void LookAtController::LookAt(const engine::Vector3& p, float duration)
{
    const float now = engine::Time::time();
    if (engine::Animator* a = animator.get())
        a->SetLookAtPosition(p);
    targetLookAtPosition = p;
    // Only a look that starts from rest snaps the point and restarts the blend in. During a
    // running look the point glides to the new target instead, so the head does not jerk.
    if (weight == 0.0f) {
        curLookAtPosition = p;
        lookAtStartTime = now;
    }
    lookAtEndTime = now + duration;
    if (engine::Transform* n = neck.get())
        prevRot = n->rotation();
}

void LookAtController::PlayAnimation(std::string_view name, float transitionDuration)
{
    if (engine::Animator* a = animator.get())
        a->CrossFade(name, transitionDuration, 0, 0.0f);
}

bool LookAtController::IsDoingUnstoppableAnimation()
{
    const LookAtController* instance = Instance();
    const engine::Animator* a = instance ? instance->animator.get() : nullptr;
    return a && a->IsInState("knockdown");
}

bool LookAtController::IsDoingInteraction()
{
    const LookAtController* instance = Instance();
    return instance && instance->interactionEndTime > engine::Time::time();
}

void LookAtController::UpdateLook(float now, float dt)
{
    if (!neck)
        return;
    // With a start of 10, an end of 12 and a blend of 0.5, the weight is 0.5 at 10.25, clamped to
    // 1 at 11, 0.5 again at 11.75 and 0 from 12 on.
    if (now < lookAtStartTime + blendDuration) {
        weight = std::clamp((now - lookAtStartTime) / blendDuration, 0.0f, 1.0f);
    } else if (now < lookAtEndTime) {
        weight = std::clamp((lookAtEndTime - now) / blendDuration, 0.0f, 1.0f);
        prevRot = neck->rotation();
    } else {
        weight = 0.0f;
    }
    // Before any look (both times 0) there is nothing to blend in.
    if (lookAtEndTime <= 0.0f)
        weight = 0.0f;
    const engine::Vector3 toTarget = targetLookAtPosition - curLookAtPosition;
    const float distance = toTarget.magnitude();
    // At dt 0.02 the step is 0.16 units. A target nearer than that is taken exactly, which avoids
    // overshoot and a division by zero distance.
    const float step = kFollowSpeed * dt;
    curLookAtPosition = distance <= step || distance <= 0.0f ? targetLookAtPosition
                                                            : curLookAtPosition + toTarget * (step / distance);
}

void LookAtController::LateUpdate()
{
    UpdateLook(engine::Time::time(), engine::Time::deltaTime());
}

void LookAtController::OnAnimatorIK()
{
    if (engine::Animator* a = animator.get()) {
        a->SetLookAtPosition(curLookAtPosition);
        a->SetLookAtWeight(weight);
    }
}

void LookAtController::OnDestroy()
{
    m_ik = {};
    ReleaseInstance(this);
}

} // namespace zib
