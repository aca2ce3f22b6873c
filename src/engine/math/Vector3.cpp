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
    Vector3 perp = ub - ua * cosTheta;
    if (perp.sqrMagnitude() < 1e-12f)
        perp = AnyPerpendicular(ua); // opposite vectors: any half turn will do
    else
        perp.Normalize();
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
    Vector3 t = tangent - normal * Dot(tangent, normal);
    tangent = t.sqrMagnitude() > 1e-12f ? t.normalized() : AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal)
{
    OrthoNormalize(normal, tangent);
    if (normal.sqrMagnitude() == 0.0f) {
        binormal.Normalize();
        return;
    }
    Vector3 b = binormal - normal * Dot(binormal, normal) - tangent * Dot(binormal, tangent);
    binormal = b.sqrMagnitude() > 1e-12f ? b.normalized() : Cross(normal, tangent);
}

} // namespace engine
