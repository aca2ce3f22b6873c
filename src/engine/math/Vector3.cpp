#include "engine/math/Vector3.hpp"

namespace engine {

namespace {

// Some unit vector perpendicular to the unit vector n, chosen away from the
// axis n is closest to so the cross product stays well conditioned.
Vector3 AnyPerpendicular(Vector3 n)
{
    Vector3 axis = Mathf::Abs(n.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::Cross(n, axis).normalized();
}

// The part of v perpendicular to the unit vector n, made unit; none (zero)
// when v is too close to parallel to n (relative to its own length) to give a
// direction. The projection is taken twice: for a nearly parallel v the first
// pass leaves a remainder whose own error along n is not small against it.
Vector3 UnitPerpendicularPart(Vector3 v, Vector3 n)
{
    float scale = v.sqrMagnitude();
    Vector3 p = v - n * Vector3::Dot(v, n);
    p = p - n * Vector3::Dot(p, n);
    float m2 = p.sqrMagnitude();
    if (!(m2 > 1e-12f * scale) || !(m2 > 0.0f) || !Mathf::IsFinite(m2))
        return Vector3::zero();
    return p / Mathf::Sqrt(m2);
}

} // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t)
{
    float ma = a.magnitude();
    float mb = b.magnitude();
    if (ma < 1e-6f || mb < 1e-6f)
        return LerpUnclamped(a, b, t);
    Vector3 ua = a / ma;
    Vector3 ub = b / mb;
    float cosTheta = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
    float length = ma + (mb - ma) * t;
    if (cosTheta > 0.99999f) {
        // Too close to tell the turning plane apart: the lerped direction is
        // exact to float precision here.
        return LerpUnclamped(ua, ub, t).normalized() * length;
    }
    float theta = Mathf::Acos(cosTheta);
    Vector3 perp = UnitPerpendicularPart(ub, ua);
    if (perp.sqrMagnitude() == 0.0f)
        perp = AnyPerpendicular(ua); // opposite vectors: any half turn will do
    float angle = theta * t;
    return (ua * Mathf::Cos(angle) + perp * Mathf::Sin(angle)) * length;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent)
{
    normal.Normalize();
    if (normal.sqrMagnitude() == 0.0f) {
        tangent.Normalize();
        return;
    }
    Vector3 t = UnitPerpendicularPart(tangent, normal);
    tangent = t.sqrMagnitude() > 0.0f ? t : AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal)
{
    OrthoNormalize(normal, tangent);
    if (normal.sqrMagnitude() == 0.0f) {
        binormal.Normalize();
        return;
    }
    Vector3 b = UnitPerpendicularPart(UnitPerpendicularPart(binormal, normal), tangent);
    b = UnitPerpendicularPart(b, normal); // the second projection may tilt it back towards the normal
    binormal = b.sqrMagnitude() > 0.0f ? b : Cross(normal, tangent);
}

} // namespace engine
