#pragma once

#include <map>
#include <set>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The vehicle tab's spin: the shown vehicle turns at 100 degrees a second; the one shown before turns on to
// its rest heading (225 degrees) and stops there, wherever the frame steps land.
class VehicleAnimator {
public:
    static constexpr float ANGLE_STOPPED = 225.0f;
    static constexpr float ANGLE_EPSILON = 2.0f;
    static constexpr float ANGLE_MAIN_TARGET_ROTATION_PER_TICK = 100.0f;
    static constexpr float ANGLE_SUB_TARGET_ROTATION_PER_TICK = 100.0f;

    bool m_isPlaying = true;
    engine::Ref<engine::Transform> m_trfMainTarget;
    // Every turning transform with its rate in degrees per second.
    std::map<engine::Transform*, std::pair<engine::Ref<engine::Transform>, float>> m_trfAllTargetList;
    std::set<engine::Transform*> m_trfCompletedSubTargetList;

    void Update(float deltaTime);
    // t spins; the one before turns to rest.
    void SetupMainTarget(engine::Transform* t);
    void ClearAllTarget();

    // The world heading of a transform, 0..360.
    static float Yaw(const engine::Transform& t);
};

} // namespace zib
