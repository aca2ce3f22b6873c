#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere around `center` (local space). It stays a sphere under any scale:
// the radius grows with the largest axis scale of the object.
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return i_center; }
    float radius() const { return i_radius; }
    // Values that are not finite are refused (logged); a negative radius
    // counts as its magnitude.
    void SetCenter(Vector3 center);
    void SetRadius(float radius);

protected:
    Bounds UpdateWorldShape(const Matrix4x4& localToWorld) const override;
    bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool OverlapSphere(Vector3 centre, float radius) const override;

private:
    Vector3 i_center;
    float i_radius = 0.5f;
    mutable Vector3 m_worldCentre;
    mutable float m_worldRadius = 0.0f;
};

} // namespace engine
