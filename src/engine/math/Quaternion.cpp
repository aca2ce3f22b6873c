/*
 * Creates rotations from angles, axes and directions, blends between them, applies them to vectors
 * and converts them back to Euler angles. Most of the maths assumes unit length, so many results
 * pass through Normalize, and degenerate input such as a zero axis gives identity. A quaternion
 * and its negation are the same rotation, which is why the blending and angle code checks the sign
 * of the dot product. In a product the right-hand rotation acts first.
 */
#include "engine/math/Quaternion.hpp"

namespace engine {

namespace {

// Expects perpendicular unit axes with right = up x forward. Each branch takes the root for a
// component that is safely large, s being four times it, so the divisions stay accurate. A half
// turn about y has trace -1 and takes the m11 branch: s is 4 and y is 1.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    // Columns of the rotation matrix are right, up and forward.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f)
        return identity();
    // Quaternions store half the angle: 90 degrees about y gives y = w = 0.7071.
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = Mathf::Sin(half);
    return {n.x * s, n.y * s, n.z * s, Mathf::Cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    Quaternion qx = AngleAxis(xDeg, Vector3::right());
    Quaternion qy = AngleAxis(yDeg, Vector3::up());
    Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    return qy * qx * qz;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 u = upwards.normalized();
    Vector3 r = Vector3::Cross(u, f);
    // The squared length is the squared sine of the angle between the unit vectors. A zero upwards
    // also ends up here.
    if (r.sqrMagnitude() < 1e-10f) {
        // Up is parallel to forward: any perpendicular up will do, keep it stable.
        Vector3 alt = Mathf::Abs(f.y) < 0.9f ? Vector3::up() : Vector3::forward();
        if (Mathf::Abs(Vector3::Dot(alt, f)) > 0.9f)
            alt = Vector3::right();
        r = Vector3::Cross(alt, f);
    }
    // The cross product is shorter than 1 unless up and forward are perpendicular, and FromBasis
    // needs unit axes. The up recomputed next is then unit without further work.
    r.Normalize();
    Vector3 up = Vector3::Cross(f, r);
    return FromBasis(r, up, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f)
        return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f)
        return identity();
    // For opposite vectors both the cross product and 1 + d vanish, so the formula below has no
    // axis. Any perpendicular axis serves for a half turn; the second choice covers a lying along
    // x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // (a x b, 1 + cos) is the half-angle quaternion up to length, so no trigonometry is needed: x
    // to y gives (0, 0, 1, 1), normalised to 0.7071 each.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    float n = Dot(q, q);
    if (n < 1e-20f)
        return identity();
    // Dividing the conjugate by the squared length also inverts non-unit input: w = 2 gives 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Acos is imprecise close to 1, so rotations less than about 0.16 degrees apart count as
    // equal.
    return d > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    float n = Mathf::Sqrt(Dot(q, q));
    if (n < 1e-10f)
        return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Negating b keeps its rotation but makes the blend take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Sin(theta) nears zero here and would spoil the divisions below; over so small an arc a
    // normalised lerp is practically the same.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = Mathf::Acos(d);
    float s = Mathf::Sin(theta);
    // The weights keep the turning speed constant: with theta 45 degrees and t = 0.5 both are
    // about 0.541.
    float wa = Mathf::Sin((1.0f - t) * theta) / s;
    float wb = Mathf::Sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f)
        b = {-b.x, -b.y, -b.z, -b.w};
    // Cheaper than Slerp and on the same path, but the turning speed varies along it.
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
{
    float angle = Angle(from, to);
    // Prevents the division by zero below and finishes exactly on the target.
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; capping it at 1 stops overshoot.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q(x, y, z);
    // The shortcut holds for unit quaternions; sharing t saves building a matrix or two quaternion
    // products.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    Quaternion q = Normalize(*this);
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // At a pitch of 90 degrees up or down, yaw and roll turn about the same line and cannot be
    // told apart, so the whole turn goes into y and z is set to 0.
    if (Mathf::Abs(sinX) >= 0.99999f) {
        ex = Mathf::Sign(sinX) * 90.0f;
        ey = Mathf::Atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = Mathf::Asin(sinX) * Mathf::Rad2Deg;
        ey = Mathf::Atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = Mathf::Atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        float r = Mathf::Repeat(a, 360.0f);
        // Repeat can round a tiny negative angle up to 360 itself, which is folded to 0 to keep
        // the range half open.
        return r >= 360.0f ? 0.0f : r;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace engine
