#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/physics/AabbTree.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;

// The colliders of one runtime and the queries over them (Physics is the
// facade game code calls). Each query first brings the world up to date with
// the transforms as they stand, which costs nothing when nothing moved, so a
// collider moved a moment ago is found where it is now. Results are the same
// for the same scene: equal distances go to the collider that joined first,
// and overlaps come in that order too. Queries do not allocate once the
// world's lists have grown to the scene.
class PhysicsWorld {
public:
    // Room for a run's colliders and a query's hits up front, so registering and querying in the middle of a
    // run do not grow the lists.
    PhysicsWorld()
    {
        m_colliders.reserve(1024);
        m_bounds.reserve(1024);
        m_scratch.reserve(256);
    }
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running application.
    static PhysicsWorld& Current();

    Vector3 gravity() const { return m_gravity; }
    // A gravity that is not a finite vector is refused (logged).
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }

    int colliderCount() const { return static_cast<int>(m_colliders.size()); }

    // `direction` need not be unit; a zero or non-finite direction, a distance
    // that is not positive or a bad origin gives no hit.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit, int layerMask,
                 QueryTriggerInteraction triggers);
    // The nearest results.size() hits, one per collider, nearest first;
    // returns how many were written.
    int RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, std::span<RaycastHit> results,
                   int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, RaycastHit* hit,
                    int layerMask, QueryTriggerInteraction triggers);
    // Colliders touching the sphere, in the order they joined the world;
    // returns how many were written (at most results.size()).
    int OverlapSphere(Vector3 centre, float radius, std::span<Ref<Collider>> results, int layerMask,
                      QueryTriggerInteraction triggers);

    // Bookkeeping for colliders.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void ShapeChanged() { m_shapesChanged = true; }

private:
    void Sync();
    // The nearest accepted hit of `cast` along the ray, swept by `radius`.
    template <class Cast>
    bool Nearest(Vector3 origin, Vector3 direction, float maxDistance, float radius, RaycastHit* hit, int layerMask,
                 QueryTriggerInteraction triggers, Cast cast);
    bool Accepts(const Collider* c, int layerMask, bool hitTriggers) const;
    bool HitsTriggers(QueryTriggerInteraction q) const
    {
        return q == QueryTriggerInteraction::UseGlobal ? m_queriesHitTriggers : q == QueryTriggerInteraction::Collide;
    }

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    bool m_queriesHitTriggers = true;

    std::vector<Collider*> m_colliders;
    std::vector<Bounds> m_bounds;
    std::vector<Collider*> m_scratch;
    AabbTree m_tree;
    size_t m_movesSinceBuild = 0;
    uint64_t m_seenPoseEpoch = ~uint64_t(0);
    uint64_t m_seenMeshEpoch = ~uint64_t(0);
    uint64_t m_nextOrder = 0;
    bool m_membershipChanged = true;
    bool m_shapesChanged = true;
};

} // namespace engine
