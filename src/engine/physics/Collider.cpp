/*
 * Ties a collision shape to its object and to the physics world. Enabling registers the collider,
 * and disabling or destroying it takes it out again. World shapes are built lazily: setters only
 * mark them dirty, and SyncWorldShape calls the derived class's UpdateWorldShape when the matrix
 * or the shape has changed. bounds and Raycast sync first, so they see the current placement.
 */
#include "engine/physics/Collider.hpp"

#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

Transform* RaycastHit::transform() const
{
    Collider* c = collider.get();
    return c ? c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const
{
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Collider::~Collider()
{
    if (m_world)
        m_world->Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Current().Register(this); }

void Collider::OnDisable()
{
    if (m_world)
        m_world->Unregister(this);
}

void Collider::ShapeChanged()
{
    m_shapeDirty = true;
    if (m_world)
        m_world->ShapeChanged();
}

void Collider::SyncWorldShape() const
{
    const Transform* t = m_transform ? m_transform : transform();
    if (!t)
        return;
    const Matrix4x4& m = t->localToWorldMatrix();
    // The byte comparison is exact, so even a tiny move rebuilds the shape. The dirty flag starts
    // out true, which forces the first build whatever the stored matrix holds.
    if (!m_shapeDirty && std::memcmp(m.m, m_syncedMatrix.m, sizeof m.m) == 0 && !ShapeOutdated())
        return;
    m_syncedMatrix = m;
    m_worldBounds = UpdateWorldShape(m);
    m_shapeDirty = false;
    ++m_shapeVersion;
}

void Collider::DecomposeAxes(const Matrix4x4& m, Vector3 axis[3], Vector3& scale)
{
    int usable = 0;
    for (int k = 0; k < 3; ++k) {
        Vector3 column = m.GetColumn3(k);
        scale[k] = Mathf::Sqrt(column.sqrMagnitude());
        // Unit returns zero for a column with no usable length, and that zero marks the axis as
        // missing in the steps below.
        axis[k] = Intersect::Unit(column);
        usable += axis[k].sqrMagnitude() > 0.0f ? 1 : 0;
    }
    // An axis flattened by a zero scale is rebuilt from the others, so the
    // shape keeps its orientation while it is thin.
    if (usable == 0) {
        axis[0] = Vector3::right();
        axis[1] = Vector3::up();
        axis[2] = Vector3::forward();
    } else if (usable == 1) {
        int k = axis[0].sqrMagnitude() > 0.0f ? 0 : (axis[1].sqrMagnitude() > 0.0f ? 1 : 2);
        Vector3 n = axis[k];
        // The helper must not be nearly parallel to n, or the cross product would lose its
        // direction; up is used once n lies close to x.
        Vector3 alt = Mathf::Abs(n.x) < 0.9f ? Vector3::right() : Vector3::up();
        // The cyclic order keeps the frame's handedness: for k = 1 and n = up, axis 2 becomes
        // right x up = forward and axis 0 becomes up x forward = right.
        axis[(k + 1) % 3] = Intersect::Unit(Vector3::Cross(alt, n));
        axis[(k + 2) % 3] = Vector3::Cross(n, axis[(k + 1) % 3]);
    } else if (usable == 2) {
        for (int k = 0; k < 3; ++k)
            if (axis[k].sqrMagnitude() == 0.0f)
                axis[k] = Intersect::Unit(Vector3::Cross(axis[(k + 1) % 3], axis[(k + 2) % 3]));
    }
    // Skew (a rotated child under a stretched parent) is dropped: the shape
    // keeps the nearest right-angled frame.
    Vector3::OrthoNormalize(axis[0], axis[1], axis[2]);
}

bool Collider::CheckFinite(Vector3 v, const char* what) const
{
    // Stops at the first bad component, so one vector logs at most one error.
    return CheckFinite(v.x, what) && CheckFinite(v.y, what) && CheckFinite(v.z, what);
}

bool Collider::CheckFinite(float v, const char* what) const
{
    if (Mathf::IsFinite(v))
        return true;
    Log::Error("Collider on '", gameObject() ? gameObject()->name() : std::string(), "': ", what,
               " must be a finite number; kept the old value");
    return false;
}

Bounds Collider::bounds() const
{
    SyncWorldShape();
    return m_worldBounds;
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    // The negated test also turns away a NaN distance.
    if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f))
        return false;
    SyncWorldShape();
    // Cast into a local hit, so the caller's hit stays untouched on a miss or a non-finite result.
    ShapeHit h;
    if (!CastRay(ray.origin, ray.direction, maxDistance, h) || !Mathf::IsFinite(h.distance) ||
        !Mathf::IsFinite(h.point.x) || !Mathf::IsFinite(h.point.y) || !Mathf::IsFinite(h.point.z))
        return false;
    hit.collider = const_cast<Collider*>(this);
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.triangleIndex = h.triangleIndex;
    return true;
}

} // namespace engine
