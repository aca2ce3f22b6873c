/*
 * Builds translation, rotation, scale and projection matrices, multiplies them, applies them to
 * points and directions, and inverts them. A default matrix is the identity, so most builders
 * write just the elements that differ from it. Points are columns, so in A * B the right-hand
 * matrix acts first. Inputs with no usable result, such as an empty projection range or a singular
 * matrix, give the zero matrix, which callers can test for.
 */
#include "engine/math/Matrix4x4.hpp"

namespace engine {

Matrix4x4 Matrix4x4::zero()
{
    // Construction yields the identity, so the diagonal has to be cleared as well.
    Matrix4x4 r;
    for (float& v : r.m)
        v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r;
    r.Set(0, 3, t.x);
    r.Set(1, 3, t.y);
    r.Set(2, 3, t.z);
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    // The products below describe a pure rotation just for unit length; other lengths would add
    // scale or skew. A zero quaternion becomes identity here.
    q = Quaternion::Normalize(q);
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // For a quarter turn about z, z and w are 0.7071, so zz and wz are 0.5: this element is 0,
    // (0,1) is -1 and (1,0) is 1, carrying x onto y.
    r.Set(0, 0, 1.0f - 2.0f * (yy + zz));
    r.Set(0, 1, 2.0f * (xy - wz));
    r.Set(0, 2, 2.0f * (xz + wy));
    r.Set(1, 0, 2.0f * (xy + wz));
    r.Set(1, 1, 1.0f - 2.0f * (xx + zz));
    r.Set(1, 2, 2.0f * (yz - wx));
    r.Set(2, 0, 2.0f * (xz - wy));
    r.Set(2, 1, 2.0f * (yz + wx));
    r.Set(2, 2, 1.0f - 2.0f * (xx + yy));
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r;
    r.Set(0, 0, s.x);
    r.Set(1, 1, s.y);
    r.Set(2, 2, s.z);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s)
{
    // Scaling the rotation's columns equals Translate * Rotate * Scale without two full products.
    // Scale therefore acts first, along the object's own axes.
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r.Set(row, 0, r.Get(row, 0) * s.x);
        r.Set(row, 1, r.Get(row, 1) * s.y);
        r.Set(row, 2, r.Get(row, 2) * s.z);
    }
    r.Set(0, 3, t.x);
    r.Set(1, 3, t.y);
    r.Set(2, 3, t.z);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar)
{
    Matrix4x4 r = zero();
    // The cotangent of half the vertical field of view: 90 degrees gives 1. Dividing by aspect
    // below widens the horizontal view.
    float f = 1.0f / Mathf::Tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    if (aspect == 0.0f || zFar == zNear)
        return r;
    r.Set(0, 0, f / aspect);
    r.Set(1, 1, f);
    // z forward is into the screen: clip z = (far+near)/(far-near) * z - ...
    r.Set(2, 2, (zFar + zNear) / (zFar - zNear));
    // With near 1 and far 3 the two depth terms are 2 and -3: z = 1 gives -1, and z = 3 gives 3,
    // which the divide by w turns into 1.
    r.Set(2, 3, -2.0f * zFar * zNear / (zFar - zNear));
    // Copies view z into w, so the later divide shrinks distant points.
    r.Set(3, 2, 1.0f);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r;
    if (right == left || top == bottom || zFar == zNear)
        return zero();
    // Each axis is scaled to a length of 2 and then shifted to -1..1: left 0 and right 800 give
    // 0.0025 and -1, so x = 800 lands on 1. w stays 1, so depth does not change size.
    r.Set(0, 0, 2.0f / (right - left));
    r.Set(1, 1, 2.0f / (top - bottom));
    r.Set(2, 2, 2.0f / (zFar - zNear));
    r.Set(0, 3, -(right + left) / (right - left));
    r.Set(1, 3, -(top + bottom) / (top - bottom));
    r.Set(2, 3, -(zFar + zNear) / (zFar - zNear));
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r = zero();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            // Row of this matrix times column of o; swapping the operands changes the order in
            // which the transforms apply.
            for (int k = 0; k < 4; ++k)
                s += Get(row, k) * o.Get(k, col);
            r.Set(row, col, s);
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    return {Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z + Get(0, 3) * v.w,
            Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z + Get(1, 3) * v.w,
            Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z + Get(2, 3) * v.w,
            Get(3, 0) * v.x + Get(3, 1) * v.y + Get(3, 2) * v.z + Get(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    Vector4 r = *this * Vector4(p, 1.0f);
    // A point with w = 0 has no finite projection, so its undivided coordinates are returned.
    if (r.w == 0.0f)
        return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {Get(0, 0) * p.x + Get(0, 1) * p.y + Get(0, 2) * p.z + Get(0, 3),
            Get(1, 0) * p.x + Get(1, 1) * p.y + Get(1, 2) * p.z + Get(1, 3),
            Get(2, 0) * p.x + Get(2, 1) * p.y + Get(2, 2) * p.z + Get(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    // The translation column is left out, as a direction has no position. Scale still applies, so
    // a unit vector may come back with another length.
    return {Get(0, 0) * v.x + Get(0, 1) * v.y + Get(0, 2) * v.z, Get(1, 0) * v.x + Get(1, 1) * v.y + Get(1, 2) * v.z,
            Get(2, 0) * v.x + Get(2, 1) * v.y + Get(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.Set(row, col, Get(col, row));
    return r;
}

float Matrix4x4::determinant() const
{
    const float* a = m;
    // b00 to b05 are the 2x2 minors of the first two columns, b06 to b11 those of the last two.
    // The determinant pairs each with the minor from the complementary rows, with alternating
    // signs. inverse() repeats this scheme and must stay in step.
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

Matrix4x4 Matrix4x4::inverse() const
{
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    // The test is for exact zero because small determinants can be valid: a uniform scale of 0.001
    // gives about 1e-9 and still inverts.
    if (det == 0.0f || !Mathf::IsFinite(det))
        return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    float* o = r.m;
    // Each element is a cofactor, already transposed, over the determinant, written in column
    // order. For Scale(2, 4, 5), b11 is 5 and the determinant 40, so the first element is 4 * 5 /
    // 40 = 0.5.
    o[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
    o[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * inv;
    o[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
    o[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * inv;
    o[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * inv;
    o[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
    o[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * inv;
    o[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
    o[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
    o[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * inv;
    o[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
    o[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * inv;
    o[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * inv;
    o[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
    o[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * inv;
    o[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
    return r;
}

} // namespace engine
