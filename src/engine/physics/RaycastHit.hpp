#pragma once

#include "engine/core/Object.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders: as the world's default
// (Physics::queriesHitTriggers), never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What a cast found: the collider, the contact point and the surface normal
// there (facing back along the cast), and the distance travelled along the
// cast (for a sphere cast, by the sphere's centre).
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // The triangle of a mesh collider that was hit, else -1.
    int triangleIndex = -1;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace engine
