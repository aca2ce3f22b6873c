#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Transform;
}

namespace zib {

class ZibRunnerController;

// The run camera's rig behind the player runner: it follows the runner's lane at 80 %, smooths its height by
// how the runner jumps or falls, and looks far ahead along the track. It also keeps the track's centre point
// and orientation under the player, which the runner frame stores and the far scenery follows.
class ZibInGameCamera : public engine::Component, public engine::SceneInstance<ZibInGameCamera> {
public:
    static constexpr float kLaneFollow = 0.8f;
    static constexpr float kLookAhead = 100.0f;

    ZibInGameCamera() = default;
    ZibInGameCamera(const ZibInGameCamera& other);

    // Scene values.
    engine::Ref<engine::Transform> m_cameraBase;
    engine::Ref<ZibRunnerController> m_target;

    float cameraX = 0.0f;
    float cameraY = 0.0f;
    engine::Vector3 cameraTargetOffset{0.0f, 0.0f, kLookAhead};
    engine::Vector3 currentCameraTargetOffset{0.0f, 0.0f, kLookAhead};
    engine::Vector3 ingameCenter;
    engine::Quaternion ingameRot = engine::Quaternion::identity();

    // The rig to the runner with no rotation, the lane offset and look-ahead reset; the height keeps its value.
    void Init();
    // The camera step at the end of every runner frame (twice a frame while the companion runs).
    void UpdateCameraBase();
    engine::Vector3 GetInGameCenter() const { return ingameCenter; }
    engine::Quaternion GetInGameRotation() const { return ingameRot; }

    // The height the rig heads for and how fast (units per second at speed ratio 1), from the runner's motion.
    struct HeightGoal {
        float target;
        float rate;
    };
    static HeightGoal HeightTarget(const ZibRunnerController& runner, float cameraY);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace zib
