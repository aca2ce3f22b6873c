/*
 * A pair of floats handled by value: the operators and static helpers return new vectors, while
 * Normalize, the compound assignments and the mutable index change one in place. Lengths come from
 * sqrMagnitude, which normalized, Distance, MoveTowards and the angle functions build on.
 */
#pragma once

#include "engine/math/Mathf.hpp"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x; every other index gives y.
    float operator[](int i) const { return i == 0 ? x : y; }
    float& operator[](int i) { return i == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // A vector too short to have a direction normalises to zero.
    Vector2 normalized() const
    {
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        // With t = 1.5 this ends at b, where LerpUnclamped going from 0 to 10 gives 15.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta)
    {
        Vector2 d(target.x - current.x, target.y - current.y);
        float dist = d.magnitude();
        // Returning the target once it is in reach avoids overshoot, and the zero test keeps a
        // negative maxDelta from dividing by zero. From (0, 0) to (3, 4) with maxDelta 2, the
        // distance is 5 and the result is (1.2, 1.6).
        if (dist <= maxDelta || dist == 0.0f)
            return target;
        return {current.x + d.x / dist * maxDelta, current.y + d.y / dist * maxDelta};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: (1, 4) and (3, 2) give (1, 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to)
    {
        float denom = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can push the quotient just past 1, where the arc cosine is undefined, hence the
        // clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        float a = Angle(from, to);
        // The 2D cross product gives the sign: right() to up() is +90, the reverse -90. A cross
        // product of 0, as for (1, 0) and (-1, 0), keeps the angle positive, +180.
        return (from.x * to.y - from.y * to.x) < 0.0f ? -a : a;
    }

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Approximate, like the positions the game compares: within 1e-5.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Shares the tolerance of ==, so vectors 0.000005 apart do not count as different.
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

inline Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace engine
