/*
 * Axis-aligned box geometry: building and growing boxes, overlap and point tests, ray hits, and
 * the box around a transformed box. The queries turn centre and half size into low and high
 * corners first, then work on x, y and z separately. Whatever resizes a box by its corners ends in
 * SetMinMax, which expects min not above max on each axis.
 */
#include "engine/math/Bounds.hpp"

namespace engine {

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max)
{
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    // Corners 2 and 6 give extents 2 and centre 4. Swapped corners give negative extents, and
    // Contains then rejects every point.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other)
{
    // Both corners are computed before the call, so overwriting centre and extents inside it
    // cannot disturb them.
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

bool Bounds::Contains(Vector3 p) const
{
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const
{
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const
{
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const
{
    Vector3 lo = min(), hi = max();
    // Starting at 0 ignores hits behind the origin and gives distance 0 for a start inside.
    float tNear = 0.0f;
    float tFar = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis];
        float d = ray.direction[axis];
        // A ray parallel to this pair of faces cannot cross them, so it must already lie between
        // them; this also avoids dividing by almost zero.
        if (Mathf::Abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // A negative direction meets the high face first: from 3 towards -1..1, t0 is 4 and t1 is
        // 2.
        if (t0 > t1) {
            float tmp = t0;
            t0 = t1;
            t1 = tmp;
        }
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        // The ray has left one axis's span before entering another's. A miss leaves distance
        // unwritten.
        if (tNear > tFar)
            return false;
    }
    distance = tNear;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& m) const
{
    // Centre through the full matrix, extents through the absolute 3x3.
    Bounds out;
    out.center = m.MultiplyPoint3x4(center);
    // Absolute values make each corner's contribution add up: a quarter turn about z takes extents
    // (1, 2, 3) to (2, 1, 3).
    for (int row = 0; row < 3; ++row) {
        out.extents[row] = Mathf::Abs(m.Get(row, 0)) * extents.x + Mathf::Abs(m.Get(row, 1)) * extents.y +
                           Mathf::Abs(m.Get(row, 2)) * extents.z;
    }
    return out;
}

} // namespace engine
