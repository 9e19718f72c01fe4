#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) so it can be handed to OpenGL as is.
// Points are column vectors: p' = M * p.
#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 zero() {
    Matrix4x4 r;
    r.m.fill(0.0f);
    return r;
  }

  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  Matrix4x4 operator*(const Matrix4x4& b) const;
  Vector4 operator*(const Vector4& v) const;
  bool operator==(const Matrix4x4&) const = default;

  /// Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 p) const;
  /// Affine transform of a point (ignores the projective row).
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  /// Transform of a direction (no translation).
  Vector3 MultiplyVector(Vector3 v) const;

  Matrix4x4 Transposed() const;
  /// General inverse; a singular matrix gives the zero matrix.
  Matrix4x4 Inverse() const;
  float Determinant() const;

  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(Vector3 s);
  /// Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, const Quaternion& q, Vector3 s);
  /// OpenGL-style perspective projection (clip z in [-1, 1]) looking down -z of view space.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  /// OpenGL-style orthographic projection.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                         float zFar);
};

}  // namespace platform
