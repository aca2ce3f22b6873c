#pragma once

#include <memory>

#include "engine/physics/Collider.hpp"

namespace engine {

class Mesh;

// The triangles of a mesh as a surface, seen from both sides (a ray from
// inside a closed mesh hits its walls; the hit normal faces the caster).
// Assigning a mesh builds a bounding-volume tree over its triangles; copies of
// the collider (Instantiate) share that tree. A mesh edited after it was
// assigned is read again at the next query.
class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) = default;
    ~MeshCollider() override;

    const std::shared_ptr<const Mesh>& sharedMesh() const { return i_sharedMesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

protected:
    Bounds UpdateWorldShape(const Matrix4x4& localToWorld) const override;
    bool ShapeOutdated() const override;
    bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const override;
    bool OverlapSphere(Vector3 centre, float radius) const override;

private:
    struct Cooked;

    void Cook() const;
    // Local-space box of the world box `b` (for candidate triangles).
    Bounds ToLocal(const Bounds& b) const;
    void WorldTriangle(int triangle, Vector3& a, Vector3& b, Vector3& c) const;

    std::shared_ptr<const Mesh> i_sharedMesh;
    mutable std::shared_ptr<const Cooked> m_cooked;
    mutable Matrix4x4 m_localToWorld;
    mutable Matrix4x4 m_worldToLocal;
};

} // namespace engine
