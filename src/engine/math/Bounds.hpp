#pragma once

#include "engine/math/Matrix4x4.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// An axis-aligned box given by its centre and half size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // `size` is the full size, as in a collider's or mesh's description.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

    // Ends included.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    // Distance along the ray to where it enters the box (0 when it starts
    // inside); false when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // The box around this box carried through an affine matrix.
    Bounds Transformed(const Matrix4x4& m) const;

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

} // namespace engine
