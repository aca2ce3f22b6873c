/*
 * Forwards static query and settings calls to the physics world of the current runtime, which is
 * looked up anew on each call, so no state is held here. Overloads taking a Ray unpack it, and
 * those without a hit parameter pass null to ask only whether something was hit. Directions go
 * through unnormalised, because the world checks and normalises them itself.
 */
#include "engine/physics/Physics.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().SetQueriesHitTriggers(hit); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, nullptr, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    // The hit is written only on success; after a miss it still holds whatever the caller had in
    // it.
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Current().Raycast(ray.origin, ray.direction, maxDistance, &hit, layerMask, triggers);
}

int Physics::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Current().RaycastAll(ray.origin, ray.direction, maxDistance, results, layerMask, triggers);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, results, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, int layerMask, QueryTriggerInteraction triggers)
{
    // The world makes d a unit vector, so its length has to travel separately as the maximum
    // distance. From (0,0,0) to (0,3,4) that is 5. Equal end points give 0, which the world
    // rejects as an empty cast.
    Vector3 d = end - start;
    return PhysicsWorld::Current().Raycast(start, d, d.magnitude(), nullptr, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers)
{
    // The reported distance is in world units from start, not a fraction of the segment.
    Vector3 d = end - start;
    return PhysicsWorld::Current().Raycast(start, d, d.magnitude(), &hit, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers)
{
    return PhysicsWorld::Current().SphereCast(ray.origin, radius, ray.direction, maxDistance, &hit, layerMask,
                                              triggers);
}

int Physics::OverlapSphere(Vector3 position, float radius, std::span<Ref<Collider>> results, int layerMask,
                           QueryTriggerInteraction triggers)
{
    // The span's size is the limit: with five colliders touching and room for three, the three
    // that joined the world first are written.
    return PhysicsWorld::Current().OverlapSphere(position, radius, results, layerMask, triggers);
}

} // namespace engine
