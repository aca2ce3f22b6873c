/*
 * Treats a capsule as a world-space segment with a radius, which turns its tests into
 * point-to-segment distances and ray casts. UpdateWorldShape derives m_p0, m_p1 and m_worldRadius
 * from the local values and the object matrix, and the other tests read only those three, so it
 * must run first. Casts that start touching the capsule report no hit.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center)
{
    if (CheckFinite(center, "a capsule's centre")) {
        i_center = center;
        ShapeChanged();
    }
}

void CapsuleCollider::SetRadius(float radius)
{
    if (CheckFinite(radius, "a capsule's radius")) {
        i_radius = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height)
{
    if (CheckFinite(height, "a capsule's height")) {
        i_height = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int axis)
{
    // The value later indexes the axis and scale arrays in UpdateWorldShape, so an out-of-range
    // one must not be stored.
    if (axis < kAxisX || axis > kAxisZ) {
        Log::Error("CapsuleCollider on '", gameObject() ? gameObject()->name() : std::string(), "': direction ", axis,
                   " is not an axis (0, 1 or 2); kept ", i_direction);
        return;
    }
    i_direction = axis;
    ShapeChanged();
}

Bounds CapsuleCollider::UpdateWorldShape(const Matrix4x4& m) const
{
    Vector3 axis[3];
    Vector3 scale;
    DecomposeAxes(m, axis, scale);
    int a = i_direction, u = (a + 1) % 3, v = (a + 2) % 3;
    m_worldRadius = Mathf::Abs(i_radius) * Mathf::Max(scale[u], scale[v]);
    // Half the segment is half the height less one cap. Height 2 and radius 0.5 at scale 1 give
    // 0.5; widening to scale 3 gives radius 1.5 and 1 - 1.5, clamped to 0, a sphere.
    float half = Mathf::Max(0.0f, Mathf::Abs(i_height) * 0.5f * scale[a] - m_worldRadius);
    Vector3 centre = m.MultiplyPoint3x4(i_center);
    m_p0 = centre - axis[a] * half;
    m_p1 = centre + axis[a] * half;
    Bounds b = Bounds::FromMinMax(Vector3::Min(m_p0, m_p1), Vector3::Max(m_p0, m_p1));
    b.Expand(2.0f * m_worldRadius);
    return b;
}

bool CapsuleCollider::CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    if ((Intersect::ClosestPointOnSegment(origin, m_p0, m_p1) - origin).sqrMagnitude() <= m_worldRadius * m_worldRadius)
        return false;
    return Intersect::RayCapsule(origin, dir, m_p0, m_p1, m_worldRadius, maxDistance, hit);
}

bool CapsuleCollider::CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    // Moving a sphere against the capsule equals moving its centre against a capsule grown by the
    // sphere's radius.
    float reach = m_worldRadius + radius;
    if ((Intersect::ClosestPointOnSegment(origin, m_p0, m_p1) - origin).sqrMagnitude() <= reach * reach)
        return false;
    if (!Intersect::RayCapsule(origin, dir, m_p0, m_p1, reach, maxDistance, hit))
        return false;
    Vector3 centre = origin + dir * hit.distance;
    Vector3 onAxis = Intersect::ClosestPointOnSegment(centre, m_p0, m_p1);
    // RayCapsule's hit lies on the grown surface, so the contact is recomputed on the real one:
    // with radii 0.5 and 0.25 the centre stops 0.75 from the axis and the point sits at 0.5.
    hit.normal = Intersect::Unit(centre - onAxis);
    hit.point = onAxis + hit.normal * m_worldRadius;
    return true;
}

bool CapsuleCollider::OverlapSphere(Vector3 centre, float radius) const
{
    float reach = m_worldRadius + radius;
    return (Intersect::ClosestPointOnSegment(centre, m_p0, m_p1) - centre).sqrMagnitude() <= reach * reach;
}

} // namespace engine
