/*
 * Collects one frame's timing for moving obstacles, so that the motion rules need no access to the
 * scene. Track fills a Frame from the track, the runner, the managers and the config; LeaderStepOf
 * narrows it to what StepLeader and StepPlane take.
 */
#include "run/obstacle/ObstacleArrival.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/character/ZibRunnerController.hpp"
#include "run/manager/ZibInGameManager.hpp"
#include "run/obstacle/ObstacleMotion.hpp"
#include "run/track/DynamicPlatform.hpp"
#include "run/track/ZibInGameConfig.hpp"

namespace zib::ObstacleArrival {

bool Track(Vector3 p, Frame& out)
{
    // Without a track the caller keeps these defaults: arrival 0 and lobby true. A plan made from
    // them has no lead, so the obstacle starts at its target row.
    out = {};
    DynamicPlatform* track = DynamicPlatform::Instance();
    if (!track)
        return false;
    const ZibRunnerController* runner = ZibRunnerController::Player();
    float speed = runner ? runner->moveSpeed() : 0.0f;
    // The runner stands during the run start and a death: +-inf, never NaN.
    out.arrival = ObstacleMotion::ArrivalTime(p.z - track->m_playerPos.z, speed);
    out.now = Time::time();
    out.dt = Time::deltaTime();
    out.playerSpeedAt = runner ? runner->GetSpeed(p.z) : 0.0f;
    out.speedRatio = runner ? runner->speedRatio() : 1.0f;
    out.runnerRunning = runner && runner->running();
    InGameManager* manager = InGameManager::Instance();
    // No manager counts as the lobby, so obstacles hold still.
    out.lobby = !manager || manager->GetState() == IRunState::STATE::LOBBY;
    // Without a config shiftingTime stays 0, which leaves StepLeader and StepPlane no window to
    // change lane or height in.
    if (const ZibInGameConfig::Config* config = ZibInGameConfig::config()) {
        out.busShiftSpeed = config->busShiftSpeed;
        out.busShiftTailSpeed = config->busShiftTailSpeed;
        out.shiftingTime = config->shiftingTime;
    }
    if (ZibInGameManager* run = ZibInGameManager::Instance())
        out.shiftCurve = &run->m_busShiftingCurve;
    return true;
}

ObstacleMotion::LeaderStep LeaderStepOf(const Frame& frame, float startMovingTime)
{
    ObstacleMotion::LeaderStep step;
    step.arrival = frame.arrival;
    step.startMovingTime = startMovingTime;
    step.dt = frame.dt;
    step.shiftingTime = frame.shiftingTime;
    step.shiftSpeed = frame.busShiftSpeed;
    return step;
}

bool InDumpZone(Vector3 p)
{
    DynamicPlatform* track = DynamicPlatform::Instance();
    return track && track->IsInDumpZone(p);
}

} // namespace zib::ObstacleArrival
