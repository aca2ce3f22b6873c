#include "run/character/ZibFriendController.hpp"

namespace zib {

void ZibFriendController::SetFriendAndStartRunning(float playerZ)
{
    platformPos = engine::Vector3(0.0f, 0.0f, playerZ);
    m_sideMoveData.Init(0.0f);
    m_state = State::Running;
}

float ZibFriendController::ForwardStep(float dt)
{
    float dz = moveSpeed() * dt;
    if (ZibRunnerController* player = Player())
        dz += (player->platformPos.z + distanceGap - platformPos.z) * dt * 20.0f;
    return dz;
}

} // namespace zib
