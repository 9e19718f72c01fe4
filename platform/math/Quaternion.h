#pragma once
// Unit quaternions for rotations. Euler angles are in degrees and applied z first, then x,
// then y (q = qy * qx * qz), so a rotation about z alone is the 2D rotation of the side-on play
// plane, counter-clockwise from +x.
#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  constexpr bool operator==(const Quaternion&) const = default;

  /// Hamilton product: (a * b) rotates by b first, then by a.
  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  /// Rotates a vector.
  Vector3 operator*(const Vector3& v) const;

  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  Quaternion Normalized() const;
  constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
  /// Inverse of a unit quaternion.
  constexpr Quaternion Inverse() const { return Conjugate(); }

  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  /// Rotation whose +z looks along `forward` and whose +y is as close to `up` as possible.
  /// A zero `forward` gives identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  /// Rotation turning direction `from` onto direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  /// Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  /// Angle between two rotations in degrees.
  static float Angle(const Quaternion& a, const Quaternion& b);

  /// Euler angles in degrees, each in [0, 360), matching Euler() for the same rotation.
  Vector3 EulerAngles() const;
  void ToAngleAxis(float& degrees, Vector3& axis) const;
};

}  // namespace platform
