/*
 * Flies a plane at the player so that both reach the target row together, the plane changing
 * height shortly before. Init fixes the target and start position and must run before the plane is
 * stepped. Each Update then reads fresh timing from ObstacleArrival, lets ObstacleMotion move
 * m_pos, and writes m_pos to the transform through Place.
 */
#include "run/obstacle/Airplane.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "run/obstacle/ObstacleArrival.hpp"

namespace zib {

void Airplane::Awake()
{
    ZibInGameObject::Awake();
    m_Animator = Animator::FindFirst(gameObject());
}

void Airplane::Init(Vector3 target, ZibInGameObjectType type)
{
    // Any type other than Airplane_Drop becomes a rising plane, so rising() has just two cases.
    airplaneType = type == ZibInGameObjectType::Airplane_Drop ? type : ZibInGameObjectType::Airplane_Up;
    ObstacleArrival::Frame frame;
    ObstacleArrival::Track(target, frame);
    ObstacleMotion::PlaneStart start = ObstacleMotion::PlanPlaneStart(target, rising(), frame.arrival, frame.playerSpeedAt);
    targetPos = {target.x, start.targetHeight, target.z};
    startMovingTime = start.startMovingTime;
    moveSpeed = 1.0f;
    m_pos = start.position;
    Play("Run");
    Place();
}

Airplane* Airplane::CheckIsAirplane(const Transform* transform)
{
    return transform ? transform->gameObject()->GetComponentInParent<Airplane>(true) : nullptr;
}

void Airplane::Update()
{
    ZibInGameObject::Update();
    // The base step may have despawned the plane in the gold pocket, so the active check has to
    // come after it.
    if (destroying || !gameObject()->activeInHierarchy())
        return;
    ObstacleArrival::Frame frame;
    if (!ObstacleArrival::Track(targetPos, frame) || frame.lobby)
        return;
    if (ObstacleMotion::StepPlane(m_pos, moveSpeed, targetPos, rising(), ObstacleArrival::LeaderStepOf(frame, startMovingTime)))
        Play(rising() ? "Up" : "Down");
    Place();
}

void Airplane::Play(std::string_view state)
{
    // Playing the state already running does not restart it.
    if (Animator* animator = m_Animator.get(); animator && animator->HasState(state))
        animator->Play(state);
}

void Airplane::Place()
{
    UpdateTransform(transform(), m_pos, true); // facing the player
}

} // namespace zib
