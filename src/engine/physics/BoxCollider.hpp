#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A box around `center` (local space) of the given full size; rotation and
// scale of the object apply. A negative size counts as its magnitude.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return i_center; }
    Vector3 size() const { return i_size; }
    // Values that are not finite are refused (logged).
    void SetCenter(Vector3 center);
    void SetSize(Vector3 size);

protected:
    Bounds UpdateWorldShape(const Matrix4x4& localToWorld) const override;
    bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool OverlapSphere(Vector3 centre, float radius) const override;

private:
    Vector3 i_center;
    Vector3 i_size = Vector3::one();
    mutable Obb m_box;
};

} // namespace engine
