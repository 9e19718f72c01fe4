/*
 * Builds transform and projection matrices, combines them, and applies them to points and
 * directions. Everything relies on column-major storage, so elements 12 to 14 hold the translation
 * and element 15 the bottom-right corner. The builders return new matrices that are chained with
 * the product, where the right-hand factor acts on a point first. No method here changes its
 * operands.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace platform {

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r = zero();
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * b(k, c);
      r(row, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// A resulting w of zero has no finite point, so the scale factor becomes 0 and the zero vector is
// returned instead of infinities.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = (*this) * Vector4{p.x, p.y, p.z, 1.0f};
  float w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
  return {r.x * w, r.y * w, r.z * w};
}

// Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1, as Translate, Rotate, Scale and
// TRS leave it. A perspective matrix needs the version that divides by w.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
  return r;
}

// Laplace expansion over column pairs: b00 to b05 are the 2x2 minors of columns 0 and 1, b06 to
// b11 those of columns 2 and 3. For Scale(2, 3, 4), b00 is 6 and b11 is 4, the other products
// vanish, and the result is 24.
float Matrix4x4::Determinant() const {
  const auto& a = m;
  float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4];
  float b02 = a[0] * a[7] - a[3] * a[4], b03 = a[1] * a[6] - a[2] * a[5];
  float b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
  float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
  float b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
  float b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
  return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

Matrix4x4 Matrix4x4::Inverse() const {
  const auto& a = m;
  float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4];
  float b02 = a[0] * a[7] - a[3] * a[4], b03 = a[1] * a[6] - a[2] * a[5];
  float b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
  float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
  float b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
  float b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
  float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
  // The cutoff is absolute, not relative to the size of the elements: a uniform 3D scale of 1e-7
  // has determinant 1e-21 and already counts as singular.
  if (std::fabs(det) < 1e-20f) return zero();
  float inv = 1.0f / det;
  Matrix4x4 r;
  // The adjugate divided by the determinant, listed in storage order, so each group of four
  // entries is one column of the result.
  r.m = {(a[5] * b11 - a[6] * b10 + a[7] * b09) * inv,
         (a[2] * b10 - a[1] * b11 - a[3] * b09) * inv,
         (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv,
         (a[10] * b04 - a[9] * b05 - a[11] * b03) * inv,
         (a[6] * b08 - a[4] * b11 - a[7] * b07) * inv,
         (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv,
         (a[14] * b02 - a[12] * b05 - a[15] * b01) * inv,
         (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv,
         (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv,
         (a[1] * b08 - a[0] * b10 - a[3] * b06) * inv,
         (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv,
         (a[9] * b02 - a[8] * b04 - a[11] * b00) * inv,
         (a[5] * b07 - a[4] * b09 - a[6] * b06) * inv,
         (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv,
         (a[13] * b01 - a[12] * b03 - a[14] * b00) * inv,
         (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv};
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& qIn) {
  // The formulas below hold for unit quaternions only; another length would add scale or shear. A
  // quarter turn about z has zz and wz of 0.5, so column 0 becomes (0, 1, 0) and +x turns to +y.
  Quaternion q = qIn.Normalized();
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r(0, 0) = 1 - 2 * (yy + zz);
  r(0, 1) = 2 * (xy - wz);
  r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);
  r(2, 1) = 2 * (yz + wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns of the rotation equals multiplying by Scale on the right, and writing the
  // translation afterwards leaves it unscaled. This saves two full products. With no rotation,
  // scale 2 and translation (5, 0, 0), the point (1, 0, 0) lands at x = 7.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  // Starting from zero leaves the bottom-right element 0, so w becomes -z, the distance in front
  // of the viewer. With near 1 and far 3 the z row holds -2 and -3: z = -1 gives -1 / 1 = -1, and
  // z = -3 gives 3 / 3 = 1. The planes must differ and aspect must not be zero.
  Matrix4x4 r = zero();
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  r(2, 2) = (zFar + zNear) / (zNear - zFar);
  r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  // Starting from identity keeps w at 1, so no perspective divide takes effect. Each axis is
  // scaled and shifted onto [-1, 1]: with left 0 and right 10, x = 10 gives 2 - 1 = 1. Opposite
  // bounds must differ.
  Matrix4x4 r;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

}  // namespace platform
