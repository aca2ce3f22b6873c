#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// An oriented box in world space: unit axes and half sizes along them.
struct Obb {
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 extents;

    Vector3 ToLocal(Vector3 p) const
    {
        Vector3 d = p - center;
        return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
    }
    Vector3 ToLocalDirection(Vector3 v) const
    {
        return {Vector3::Dot(v, axis[0]), Vector3::Dot(v, axis[1]), Vector3::Dot(v, axis[2])};
    }
    Vector3 ToWorld(Vector3 p) const { return center + axis[0] * p.x + axis[1] * p.y + axis[2] * p.z; }
    Vector3 ToWorldDirection(Vector3 v) const { return axis[0] * v.x + axis[1] * v.y + axis[2] * v.z; }
};

// Where a cast first touches a shape: the distance travelled along the cast,
// the contact point and the surface normal there (facing the caster).
struct ShapeHit {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
    int triangleIndex = -1;
};

// The geometric tests behind the physics queries. Cast directions are unit
// vectors unless a test says otherwise; a hit lies in [0, maxDistance], ends
// included. Tests of convex shapes assume the caster starts outside; callers
// check that first (a cast that starts inside a convex shape does not hit it).
struct Intersect {
    // Unit length for any non-zero vector, however short (normalized() zeroes
    // vectors under 1e-5, too coarse for small triangles' cross products).
    static Vector3 Unit(Vector3 v);

    static Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
    static Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
    static Vector3 ClosestPointOnBox(Vector3 p, const Obb& box);
    static float SqrDistanceToBox(Vector3 p, const Obb& box);

    static bool RaySphere(Vector3 origin, Vector3 dir, Vector3 center, float radius, float maxDistance, float& t);
    // Capsule = the points within radius of the segment p0..p1.
    static bool RayCapsule(Vector3 origin, Vector3 dir, Vector3 p0, Vector3 p1, float radius, float maxDistance,
                           ShapeHit& hit);
    static bool RayBox(Vector3 origin, Vector3 dir, const Obb& box, float maxDistance, ShapeHit& hit);
    // Both faces. `dir` need not be unit: t is measured in units of |dir|.
    static bool RayTriangle(Vector3 origin, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float maxDistance, float& t);

    // A sphere of `radius` moving from origin along dir; the hit point is where
    // it first touches the shape.
    static bool SphereCastBox(Vector3 origin, float radius, Vector3 dir, const Obb& box, float maxDistance,
                              ShapeHit& hit);
    // Ignores a triangle the sphere already touches at the start.
    static bool SphereCastTriangle(Vector3 origin, float radius, Vector3 dir, Vector3 a, Vector3 b, Vector3 c,
                                   float maxDistance, ShapeHit& hit);
};

} // namespace engine
