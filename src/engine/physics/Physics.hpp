#pragma once

#include <span>

#include "engine/math/Ray.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class Collider;

// The physics queries of the running world. They see every collider where its
// transform is at the moment of the call. Casts start outside what they can
// hit: a cast starting inside (or touching) a box, sphere or capsule does not
// hit it, and a sphere cast ignores the triangles of a mesh it already
// touches. Mesh colliders are hit from either side. A cast of zero length or
// with a zero direction hits nothing, and so do numbers that are not finite.
class Physics {
public:
    static constexpr int AllLayers = LayerMask::AllLayers;
    static constexpr int DefaultRaycastLayers = LayerMask::AllLayers;

    // -9.81 along y unless set.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries that leave it to the world see triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest hits, one per collider and nearest first, as many as
    // `results` holds; returns how many it wrote. Nothing is allocated.
    static int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                          int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                          float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The first hit on the segment from start to end (end included).
    static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere swept along the ray; the hit's distance is how far its centre
    // travelled, its point where the sphere touched.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere (a mesh counts where its surface
    // is), in the order they joined the world, as many as `results` holds;
    // returns how many it wrote.
    static int OverlapSphere(Vector3 position, float radius, std::span<Ref<Collider>> results,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine
