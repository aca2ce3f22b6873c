#pragma once

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// A 4x4 matrix stored column by column; points are column vectors (M * p).
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return Matrix4x4(); }
    static Matrix4x4 zero();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed perspective projection to OpenGL clip space (depth -1..1).
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float Get(int row, int col) const { return m[col * 4 + row]; }
    void Set(int row, int col, float v) { m[col * 4 + row] = v; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // With the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine only (ignores the last row): the fast path for transforms.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 transpose() const;
    // The inverse; a singular matrix gives zero (never NaN).
    Matrix4x4 inverse() const;
    float determinant() const;
    Vector3 GetColumn3(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]}; }
};

} // namespace engine
