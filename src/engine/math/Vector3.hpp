/*
 * Defines small value types for float geometry in two to four dimensions, plus an integer pair,
 * with nearly everything inline. Lengths are built on sqrMagnitude, and angles and projections on
 * Dot, so a change to those two reaches most of the geometry here. normalized, MoveTowards, Angle
 * and Project test for a degenerate length before they divide and return a plain fallback such as
 * zero or the target. Float vectors compare with a tolerance, while Vector2Int compares exactly.
 */
#pragma once

#include "engine/math/Mathf.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// A left-handed world: x right, y up, z forward, so Cross(up, forward) == right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Neither this nor the conversion back is explicit, so the two types mix freely in calls.
    // Going to Vector2 drops z silently.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // An index other than 0 or 1 selects z, so callers keep i within 0..2.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // A length of 1e-5 or less counts as no direction and gives zero, since dividing by it would
    // mostly magnify rounding noise. (3, 0, 4) has length 5 and gives (0.6, 0, 0.8).
    Vector3 normalized() const
    {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(Vector3 v) { return v.normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments negates the result, which is what gives SignedAngle its sign.
    // Parallel vectors, or a zero one, give zero.
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
    // Needs no square root, so for range tests compare it with the squared radius.
    static float SqrDistance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).sqrMagnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 runs past the ends: from 2 to 6 with t = 1.5 gives 8.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Steps along the straight line and lands exactly on target once it is within maxDelta, so
    // repeated calls settle without overshooting. From zero toward (3, 0, 4) with maxDelta 2, dist
    // is 5 and the result is (1.2, 0, 1.6). A negative maxDelta moves away from target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta)
    {
        Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        float dist = d.magnitude();
        // The zero test matters for a negative maxDelta: the first test then fails even at the
        // target, and the division below would give NaN.
        if (dist <= maxDelta || dist == 0.0f)
            return target;
        return {current.x + d.x / dist * maxDelta, current.y + d.y / dist * maxDelta, current.z + d.z / dist * maxDelta};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)}; }
    // Comparing squares lets short vectors return unchanged without a square root. Past the test
    // sq is above zero, so the division holds. (6, 0, 8) with maxLength 5 has sq 100 against 25, m
    // is 10, and the result is (3, 0, 4).
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        float sq = v.sqrMagnitude();
        if (sq <= maxLength * maxLength)
            return v;
        float m = Mathf::Sqrt(sq);
        return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
    }
    // Unsigned angle in degrees; 0 when either vector is zero (never NaN).
    static float Angle(Vector3 from, Vector3 to)
    {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can push the ratio of two parallel vectors just past 1, where the arc cosine is
        // NaN, hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // The sign tells which side of axis the turn falls on. From forward to right the cross product
    // is up, so with axis up the angle is +90, and from right to forward it is -90. Opposite
    // vectors have no cross product and stay at +180.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        float a = Angle(from, to);
        Vector3 c = Cross(from, to);
        return Dot(axis, c) < 0.0f ? -a : a;
    }
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (2, 0,
    // 0) has d = 6 / 4 = 1.5 and gives (3, 0, 0). With a near-zero onNormal the result is zero, so
    // ProjectOnPlane then returns v unchanged.
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sq = onNormal.sqrMagnitude();
        if (sq < Mathf::Epsilon)
            return zero();
        float d = Dot(v, onNormal) / sq;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal)
    {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Turns a toward b by the angle between them while the length goes from
    // |a| to |b|. A zero vector on either side falls back to a straight lerp.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 keeps turning past the ends (curves extrapolate with it).
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    // Gram-Schmidt: normal is normalised, then tangent made perpendicular to it
    // and normalised. A tangent parallel to the normal is replaced by some
    // perpendicular axis; a zero normal stays zero and the tangent is only
    // normalised.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // As above, then binormal made perpendicular to both (Cross(normal,
    // tangent) when it has no direction of its own left).
    static void OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
    // normal must be unit length, as nothing here divides by its length. dir (1, -1, 0) against up
    // has a dot of -1, so f is 2 and the result is (1, 1, 0).
    static Vector3 Reflect(Vector3 dir, Vector3 normal)
    {
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y, f * normal.z + dir.z};
    }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Approximate, like the positions the game compares: within 1e-5.
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Same tolerance as Vector3, now with w included: the difference must be shorter than 1e-5.
    bool operator==(Vector4 o) const
    {
        Vector4 d = *this - o;
        return Dot(d, d) < 1e-10f;
    }
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    bool operator==(const Vector2Int&) const = default;
};

} // namespace engine
