/*
 * A pair of floats with the arithmetic, length, interpolation and angle helpers that 2D code
 * needs. The operators return new values, apart from the compound assignments, and the longer
 * helpers are built from them and from Mathf. Angles are in degrees and grow counter-clockwise
 * from +x, converted to radians only around the trigonometric calls.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

struct Vector2 {
  float x = 0.0f, y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not check s; Normalized and MoveTowards test the length before dividing.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root; compare it with a squared distance.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  /// Unit vector in the same direction; zero for (nearly) zero vectors.
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.Magnitude();
    // The zero test matters when maxDelta is negative: the first condition then fails even at the
    // target, and d / m would be 0 / 0. A negative step otherwise moves away from the target.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  /// Unsigned angle between the two directions in degrees, 0..180.
  static float Angle(Vector2 a, Vector2 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can put the cosine of parallel vectors slightly outside [-1, 1], where acos returns
    // NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Signed angle from a to b in degrees, counter-clockwise positive.
  static float SignedAngle(Vector2 a, Vector2 b) {
    // The z component of the 3D cross product; its sign tells the turning direction. From (1, 0)
    // to (0, -1) it is -1, giving -90. Exactly opposite vectors give 0, which Sign treats as
    // positive, so the result is +180.
    float s = a.x * b.y - a.y * b.x;
    return Angle(a, b) * Mathf::Sign(s);
  }
  /// Direction of an angle in degrees, counter-clockwise from +x.
  static Vector2 FromAngle(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
  }
  /// Angle of this vector in degrees, counter-clockwise from +x, in (-180, 180].
  float AngleDegrees() const { return std::atan2(y, x) * Mathf::Rad2Deg; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace platform
