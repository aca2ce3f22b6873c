#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Singleton.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace zib {

// Turns the character's head toward a point for a while, blending in and out, through the animator's look-at
// pass. The last initialised one is the instance; it reads none once its model is destroyed.
class LookAtController : public engine::Component, public engine::SceneInstance<LookAtController> {
public:
    static constexpr float kFollowSpeed = 8.0f; // units per second the looked-at point moves

    LookAtController() = default;
    LookAtController(const LookAtController& other) : Component(other), blendDuration(other.blendDuration) {}

    static inline bool interactionEnabled = true;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> neck;
    engine::Ref<engine::Transform> belly;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> lfoot;
    engine::Ref<engine::Transform> rfoot;
    float lookAtStartTime = 0.0f;
    float lookAtEndTime = 0.0f;
    float blendDuration = 0.5f;
    float weight = 0.0f;
    engine::Vector3 curLookAtPosition;
    engine::Vector3 targetLookAtPosition;
    engine::Quaternion prevRot = engine::Quaternion::identity();
    // Touch interaction (reset only by SetInteractionEnable).
    float headhitTime = 0.0f;
    int headhitCount = 0;
    float draggingStartTime = 0.0f;
    bool dragging = false;
    engine::Vector3 clickedPos;
    bool purring = false;
    float interactionEndTime = 0.0f;

    // Becomes the instance, takes the model's animator and finds the bones.
    void Init();
    static void SetInteractionEnable(bool on);
    void Cancel();
    void LookAt(const engine::Vector3& p, float duration);
    void PlayAnimation(std::string_view name, float transitionDuration);
    static bool IsDoingUnstoppableAnimation();
    static bool IsDoingInteraction();

    // The weight and the followed point after a frame's updates (LateUpdate calls it).
    void UpdateLook(float now, float dt);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnAnimatorIK();
    engine::Connection m_ik;
};

} // namespace zib
