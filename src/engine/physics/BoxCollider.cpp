/*
 * Caches an oriented world-space box and tests rays and spheres against it. UpdateWorldShape fills
 * m_box from the local centre, size and object matrix; the cast and overlap methods read only that
 * cache, so it has to run before them. The setters mark the shape as changed and leave the rebuild
 * to the next sync.
 */
#include "engine/physics/BoxCollider.hpp"

namespace engine {

void BoxCollider::SetCenter(Vector3 center)
{
    if (CheckFinite(center, "a box's centre")) {
        i_center = center;
        ShapeChanged();
    }
}

void BoxCollider::SetSize(Vector3 size)
{
    if (CheckFinite(size, "a box's size")) {
        i_size = size;
        ShapeChanged();
    }
}

Bounds BoxCollider::UpdateWorldShape(const Matrix4x4& m) const
{
    Vector3 scale;
    DecomposeAxes(m, m_box.axis, scale);
    m_box.center = m.MultiplyPoint3x4(i_center);
    m_box.extents = {Mathf::Abs(i_size.x) * 0.5f * scale.x, Mathf::Abs(i_size.y) * 0.5f * scale.y,
                     Mathf::Abs(i_size.z) * 0.5f * scale.z};
    Vector3 half;
    // The half size along a world axis sums the extents projected onto it: extents of 1 turned 45
    // degrees about z reach 0.707 + 0.707 = 1.414 along x.
    for (int row = 0; row < 3; ++row)
        half[row] = Mathf::Abs(m_box.axis[0][row]) * m_box.extents.x +
                    Mathf::Abs(m_box.axis[1][row]) * m_box.extents.y +
                    Mathf::Abs(m_box.axis[2][row]) * m_box.extents.z;
    return Bounds(m_box.center, half * 2.0f);
}

bool BoxCollider::CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    Vector3 l = m_box.ToLocal(origin);
    const Vector3& e = m_box.extents;
    // A start inside or on the surface is a miss; RayBox relies on an outside start.
    if (Mathf::Abs(l.x) <= e.x && Mathf::Abs(l.y) <= e.y && Mathf::Abs(l.z) <= e.z)
        return false;
    return Intersect::RayBox(origin, dir, m_box, maxDistance, hit);
}

bool BoxCollider::CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const
{
    if (Intersect::SqrDistanceToBox(origin, m_box) <= radius * radius)
        return false;
    return Intersect::SphereCastBox(origin, radius, dir, m_box, maxDistance, hit);
}

bool BoxCollider::OverlapSphere(Vector3 centre, float radius) const
{
    return Intersect::SqrDistanceToBox(centre, m_box) <= radius * radius;
}

} // namespace engine
