#pragma once

#include "data/content/ZibInGameObjectType.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Vector3.hpp"
#include "library/GameNamespace.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "run/object/ZibInGameObject.hpp"
#include "run/obstacle/ObstacleMotion.hpp"

namespace engine {
class Animator;
}

namespace zib {

// A plane that flies toward the player and climbs (`Airplane_Up`, roll under
// it) or drops (`Airplane_Drop`, jump over it) to its lane height just before
// the player reaches it.
class Airplane : public ZibInGameObject {
public:
    Airplane() = default;
    Airplane(const Airplane& other) : ZibInGameObject(other) {}

    Ref<Animator> m_Animator;
    Vector3 targetPos;
    Vector3 m_pos;
    float moveSpeed = 1.0f;
    float startMovingTime = ObstacleMotion::kStartMovingTime;
    ZibInGameObjectType airplaneType = ZibInGameObjectType::Airplane_Up;

    void Init(Vector3 target, ZibInGameObjectType type);
    // A plane on the transform or an ancestor.
    static Airplane* CheckIsAirplane(const Transform* transform);
    bool IsPlane() const override { return true; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool rising() const { return airplaneType != ZibInGameObjectType::Airplane_Drop; }
    void Play(std::string_view state);
    void Place();
};

} // namespace zib
