#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Ray.hpp"
#include "engine/physics/Intersect.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the collision shapes the queries see. A collider takes part while
// it is enabled on an active object; its object's layer, position, rotation
// and scale apply, read afresh by every query. A trigger is seen only by
// queries that include triggers; switching a collider to a trigger (or back)
// takes effect at the next query.
class Collider : public Component {
public:
    Collider() = default;
    // A copy (Instantiate) keeps the shape and the trigger switch and joins
    // the world when its object wakes up.
    Collider(const Collider& other) : Component(other), m_isTrigger(other.m_isTrigger) {}
    ~Collider() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }

    // The world-space box around the shape as it stands now.
    Bounds bounds() const;
    // The body on this object or the nearest one above it, if any.
    Rigidbody* attachedRigidbody() const;
    // A ray against this collider alone (layer and trigger switch ignored).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

protected:
    // The shape in world space for the given object matrix; returns its box.
    virtual Bounds UpdateWorldShape(const Matrix4x4& localToWorld) const = 0;
    // True when the shape's source changed behind the collider's back (an
    // edited mesh) and UpdateWorldShape must run even if nothing moved.
    virtual bool ShapeOutdated() const { return false; }
    // Casts against the world shape; `dir` is a unit vector.
    virtual bool CastRay(Vector3 origin, Vector3 dir, float maxDistance, ShapeHit& hit) const = 0;
    virtual bool CastSphere(Vector3 origin, float radius, Vector3 dir, float maxDistance, ShapeHit& hit) const = 0;
    virtual bool OverlapSphere(Vector3 centre, float radius) const = 0;
    // Derived setters call this when a shape value changes.
    void ShapeChanged();
    // The matrix's axes made orthonormal (skew dropped) and its scale along
    // each; a zero scale still gives a usable axis.
    static void DecomposeAxes(const Matrix4x4& m, Vector3 axis[3], Vector3& scale);
    // Logs and returns false for a value a shape cannot use.
    bool CheckFinite(Vector3 v, const char* what) const;
    bool CheckFinite(float v, const char* what) const;

private:
    friend class PhysicsWorld;

    void OnEnable() final;
    void OnDisable() final;
    // Brings the world shape up to date.
    void SyncWorldShape() const;

    mutable Matrix4x4 m_syncedMatrix;
    mutable Bounds m_worldBounds;
    mutable bool m_shapeDirty = true;
    // Counts world-shape updates; the world compares it with the count it last
    // put in its tree, so a move seen first by bounds() or Raycast here still
    // reaches the tree.
    mutable uint32_t m_shapeVersion = 0;
    uint32_t m_versionInWorld = ~uint32_t(0);
    PhysicsWorld* m_world = nullptr;
    const Transform* m_transform = nullptr; // kept while registered: the sync loop visits every collider
    int32_t m_slot = -1;
    uint64_t m_order = 0;
    bool m_isTrigger = false;
};

} // namespace engine
