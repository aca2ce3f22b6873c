/*
 * Steers the camera rig from the runner's state, once a centre and rotation have been stored for
 * the frame. The runner calls StoreCameraPose and UpdateCameraBase, both defined here, and they
 * reach the camera through its scene instance and do nothing without one. The stored pose must
 * come before the step, or the rig is placed about the previous centre.
 */
#include "run/camera/ZibInGameCamera.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Mathf.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/track/DynamicPlatform.hpp"

namespace zib {

using engine::Vector3;

ZibInGameCamera::ZibInGameCamera(const ZibInGameCamera& other)
    : Component(other), m_cameraBase(other.m_cameraBase), m_target(other.m_target)
{
}

void ZibInGameCamera::Awake()
{
    ClaimInstance(this);
}

void ZibInGameCamera::OnDestroy()
{
    ReleaseInstance(this);
}

void ZibInGameCamera::Init()
{
    const ZibRunnerController* runner = m_target.get();
    if (!runner)
        return;
    const Vector3 p = runner->transform()->position();
    if (engine::Transform* rig = m_cameraBase.get()) {
        rig->SetPosition(p);
        rig->SetRotation(engine::Quaternion::identity());
    }
    cameraX = 0.0f;
    cameraTargetOffset = currentCameraTargetOffset = Vector3(0.0f, 0.0f, kLookAhead);
    ingameCenter = p;
    ingameRot = runner->transform()->rotation();
}

// Picks the goal from vertical speed first and jump type second. In a plain jump with y at 2.4 the
// goal is 1.8 at rate 100, so the camera stays 0.6 below the runner.
ZibInGameCamera::HeightGoal ZibInGameCamera::HeightTarget(const ZibRunnerController& runner, float currentY)
{
    using J = ZibRunnerController::JUMPTYPE;
    const float y = runner.platformPos.y;
    const float vs = runner.m_verticalSpeed;
    // When falling, a camera above the runner drops quickly to his height; one at or below it
    // holds still, because its goal is its own height.
    if (vs < 0.0f)
        return currentY > y ? HeightGoal{y, 100.0f} : HeightGoal{currentY, 5.0f};
    // Shoes and pogo jumps still count as rising at zero vertical speed while off the ground, so
    // the top of the jump does not switch to the landing goal.
    const bool rising = vs > 0.0f || ((runner.m_jumpType == J::SHOES || runner.m_jumpType == J::POGO) && y > 0.0f);
    if (!rising)
        return {y, 10.0f};
    if (runner.m_jumpType == J::POGO || runner.isJetpackOn())
        return {y - 0.6f, 100.0f};
    if (runner.m_jumpType == J::SHOES)
        return {y - 0.6f, 5.0f};
    if (runner.m_jumpType == J::SPECIAL)
        return {currentY, 5.0f};
    return {y - 0.6f, 100.0f};
}

void ZibInGameCamera::UpdateCameraBase()
{
    const ZibRunnerController* runner = m_target.get();
    if (!runner)
        return;
    cameraX = kLaneFollow * runner->platformPos.x;
    const HeightGoal goal = HeightTarget(*runner, cameraY);
    // With a 0.02 second frame, rate 10 and speed ratio 1.5, the height may move 0.3 units.
    const float step = engine::Time::deltaTime() * goal.rate * runner->speedRatio();
    // A non-finite value would stay in cameraY for good, so such a step is skipped; a negative
    // step is raised to 0.
    if (std::isfinite(step) && std::isfinite(goal.target))
        cameraY = engine::Mathf::MoveTowards(cameraY, goal.target, engine::Mathf::Max(step, 0.0f));

    engine::Transform* rig = m_cameraBase.get();
    // Lane offset and height are updated above even when the runner is not running; just the rig
    // stays put.
    if (!rig || !runner->running())
        return;
    const engine::Transform* body = runner->transform();
    const Vector3 up = runner->gravity;
    const Vector3 position = ingameCenter + body->right() * (cameraX * DynamicPlatform::letralLineWidth) + up * cameraY;
    const Vector3 target = ingameCenter + body->rotation() * currentCameraTargetOffset;
    rig->SetPosition(position);
    const Vector3 look = target - position;
    // A zero vector has no direction to look in, so the old rotation is kept.
    if (look.sqrMagnitude() > 0.0f)
        rig->SetRotation(engine::Quaternion::LookRotation(look, up));
}

// The runner's side of the camera: the frame stores the pose under the player and calls the step.
void ZibRunnerController::StoreCameraPose(const engine::Quaternion& rotation, const engine::Vector3& centre)
{
    if (ZibInGameCamera* camera = ZibInGameCamera::Instance()) {
        camera->ingameRot = rotation;
        camera->ingameCenter = centre;
    }
}

void ZibRunnerController::UpdateCameraBase()
{
    if (ZibInGameCamera* camera = ZibInGameCamera::Instance())
        camera->UpdateCameraBase();
}

} // namespace zib
