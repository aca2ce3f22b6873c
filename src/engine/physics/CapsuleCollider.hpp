#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule around `center` (local space) along one local axis (`direction`
// 0 = x, 1 = y, 2 = z), `height` tall end to end, caps included. Scale along
// that axis stretches the height; the larger of the other two axis scales
// grows the radius. A height below twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
public:
    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    Vector3 center() const { return i_center; }
    float radius() const { return i_radius; }
    float height() const { return i_height; }
    int direction() const { return i_direction; }
    // Values that are not finite, or a direction other than 0, 1 and 2, are
    // refused (logged). Negative sizes count as their magnitude.
    void SetCenter(Vector3 center);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);

protected:
    Bounds UpdateWorldShape(const Matrix4x4& localToWorld) const override;
    bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool OverlapSphere(Vector3 centre, float radius) const override;

private:
    Vector3 i_center;
    float i_radius = 0.5f;
    float i_height = 2.0f;
    int i_direction = kAxisY;
    mutable Vector3 m_p0;
    mutable Vector3 m_p1;
    mutable float m_worldRadius = 0.0f;
};

} // namespace engine
