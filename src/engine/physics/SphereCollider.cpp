/*
 * Keeps a world-space copy of the sphere and answers ray, sphere-cast and overlap queries from it.
 * UpdateWorldShape must run before the queries, and again after a move or a shape change, because
 * they read m_worldCentre and m_worldRadius alone. Both casts report no hit when they start inside
 * the sphere or touching it.
 */
#include "engine/physics/SphereCollider.hpp"

namespace engine {

void SphereCollider::SetCenter(Vector3 center)
{
    if (CheckFinite(center, "a sphere's centre")) {
        i_center = center;
        ShapeChanged();
    }
}

void SphereCollider::SetRadius(float radius)
{
    if (CheckFinite(radius, "a sphere's radius")) {
        i_radius = radius;
        ShapeChanged();
    }
}

Bounds SphereCollider::UpdateWorldShape(const Matrix4x4& m) const
{
    Vector3 axis[3];
    Vector3 scale;
    DecomposeAxes(m, axis, scale);
    m_worldCentre = m.MultiplyPoint3x4(i_center);
    // Radius 0.5 under scale (1, 3, 2) becomes 1.5, in a box 3 wide.
    m_worldRadius = Mathf::Abs(i_radius) * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
    return Bounds(m_worldCentre, Vector3::one() * (2.0f * m_worldRadius));
}

bool SphereCollider::CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    if ((origin - m_worldCentre).sqrMagnitude() <= m_worldRadius * m_worldRadius)
        return false;
    float t;
    if (!Intersect::RaySphere(origin, dir, m_worldCentre, m_worldRadius, maxDistance, t))
        return false;
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = Intersect::Unit(hit.point - m_worldCentre);
    return true;
}

bool SphereCollider::CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    // Sweeping a sphere equals casting a ray at a sphere grown by the swept radius. With radius 1
    // at x = 10 and a cast of radius 0.5 from 0 along x, the distance is 8.5 and the contact lies
    // at x = 9.
    float reach = m_worldRadius + radius;
    if ((origin - m_worldCentre).sqrMagnitude() <= reach * reach)
        return false;
    float t;
    if (!Intersect::RaySphere(origin, dir, m_worldCentre, reach, maxDistance, t))
        return false;
    Vector3 normal = Intersect::Unit(origin + dir * t - m_worldCentre);
    hit.distance = t;
    hit.normal = normal;
    hit.point = m_worldCentre + normal * m_worldRadius;
    return true;
}

bool SphereCollider::OverlapSphere(Vector3 centre, float radius) const
{
    float reach = m_worldRadius + radius;
    return (centre - m_worldCentre).sqrMagnitude() <= reach * reach;
}

} // namespace engine
