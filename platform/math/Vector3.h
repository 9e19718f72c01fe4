/*
 * Three-component float arithmetic, with 2D vectors passing in implicitly and going back out by
 * explicit cast or xy(). Operations take vectors by value and return new ones; the compound
 * assignments, the mutable index operator and the velocity argument of SmoothDamp change data in
 * place. Functions that divide by a length rule out zero first, while the plain division operators
 * leave that to the caller. Angles and projections are built on Dot, and SmoothDamp hands each
 * axis to the scalar version in Mathf.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace platform {

struct Vector3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D use
  // Explicit because the conversion loses z; the opposite direction loses nothing and stays
  // implicit.
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 xy() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Exact comparison of the components with no tolerance, so results of rounding arithmetic may
  // compare unequal.
  constexpr bool operator==(const Vector3&) const = default;
  // No range check: 0 is x, 1 is y, and any other index gives z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  /// Unit vector in the same direction; zero for (nearly) zero vectors.
  Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // right() crossed with up() gives (0, 0, 1), which is forward(); swapping the arguments flips
    // the sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  // t outside 0..1 extrapolates: t = 2 lands as far beyond b as b is from a.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Returning target itself avoids overshoot and rounding drift. The zero test prevents a
    // division by zero when maxDelta is negative; otherwise a negative maxDelta moves away from
    // target.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m2 = v.SqrMagnitude();
    // Comparing squares saves the root for short vectors. (6, 8, 0) with limit 5 has 100 > 25 and
    // becomes (3, 4, 0).
    if (m2 > maxLength * maxLength) return v / std::sqrt(m2) * maxLength;
    return v;
  }
  /// Unsigned angle between the two directions in degrees, 0..180.
  static float Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, where acos would give
    // NaN; hence the clamp.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Angle from a to b in degrees, signed by the side of `axis` the cross product lies on.
  static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    // For a = right() and b = up() the cross product is (0, 0, 1), so s is 1 with axis forward()
    // and -1 with back().
    float s = Dot(axis, Cross(a, b));
    return Angle(a, b) * Mathf::Sign(s);
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float d = Dot(onNormal, onNormal);
    if (d < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 * 2 = 3 along x.
    return onNormal * (Dot(v, onNormal) / d);
  }
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    // A near-zero normal projects to zero, so v comes back unchanged.
    return v - Project(v, planeNormal);
  }
  // Needs a unit normal: (1, -1, 0) against (0, 1, 0) gives (1, 1, 0), but a longer normal would
  // distort the result.
  static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  /// Smoothly moves towards target; `velocity` is carried by the caller between calls.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                   float smoothTime, float deltaTime, float maxSpeed) {
  // maxSpeed goes to each axis separately, not to the length of the combined velocity.
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

}  // namespace platform
