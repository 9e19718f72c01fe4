/*
 * Stateless helpers for mapping ranges, measuring angles and testing simple shapes; apart from the
 * random draws, results depend only on the arguments. The clamped mappings limit the input and
 * then call the plain ones, and the from/to angle helpers reduce to the angle of the difference
 * vector.
 */
#include "util/GameEngineMath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace kickabout {
using namespace platform;

// The source bounds must differ, since their difference is the divisor. Mapping 5 from 0..10 to
// 100..200 gives 5 * 100 / 10 + 100 = 150.
float GameEngineMath::ScaleValueWithSource(float v, float sMin, float sMax, float oMin, float oMax) {
  return (v - sMin) * (oMax - oMin) / (sMax - sMin) + oMin;
}
float GameEngineMath::ScaleValueWithSourceClamped(float v, float sMin, float sMax, float oMin, float oMax) {
  // std::clamp needs its lower bound first, so min and max let a source range run downwards, such
  // as 10 to 0.
  return ScaleValueWithSource(std::clamp(v, std::min(sMin, sMax), std::max(sMin, sMax)), sMin, sMax, oMin, oMax);
}
float GameEngineMath::ScaleValueInvertedWithSource(float v, float sMin, float sMax, float oMax, float oMin) {
  // Mapping 2 from 0..10 with oMax 100 and oMin 0 gives 100 - 2 * 100 / 10 = 80.
  return oMax - (v - sMin) * (oMax - oMin) / (sMax - sMin);
}
float GameEngineMath::ScaleValueInvertedWithSourceClamped(float v, float sMin, float sMax, float oMax, float oMin) {
  return ScaleValueInvertedWithSource(std::clamp(v, std::min(sMin, sMax), std::max(sMin, sMax)), sMin, sMax, oMax,
                                      oMin);
}

bool GameEngineMath::GetRandomBool() { return Random::Range(0, 100) < 50; }
bool GameEngineMath::GetRandomBool(int chance) { return Random::Range(0, 100) < chance; }

float GameEngineMath::ToAngleD(Vector2 v) { return std::atan2(v.y, v.x) * RAD_TO_DEG; }
float GameEngineMath::DeprecatedToAngleD(Vector2 v) { return std::atan2(v.x, v.y) * RAD_TO_DEG; }
float GameEngineMath::AngleFromToD(Vector2 from, Vector2 to) { return ToAngleD(to - from); }
float GameEngineMath::DeprecatedAngleFromToD(Vector2 from, Vector2 to) { return DeprecatedToAngleD(to - from); }
// Runs from 0 to 360: straight up gives 180, right gives 90 and left gives 270.
float GameEngineMath::DeprecatedAngle(Vector2 from, Vector2 to) { return 180.0f - DeprecatedAngleFromToD(from, to); }

// Expects angles in -180..180, as ToAngleD returns. With opposite signs the shorter way may cross
// 180: for -170 and 170 the plain difference is 340, but 360 - 170 - 170 = 20 wins.
float GameEngineMath::GetAngleDifferenceBetweenDAngles(float a, float b) {
  float d = std::fabs(a - b);
  if (a < 0 && b >= 0) return std::min(d, std::fabs(360.0f - b + a));
  if (b < 0 && a >= 0) return std::min(std::fabs(b - a), std::fabs(360.0f - a + b));
  return d;
}

float GameEngineMath::VectorToAngle(Vector2 v, bool radians) {
  float r = std::atan2(v.y, v.x);
  return radians ? r : r * RAD_TO_DEG;
}
Vector2 GameEngineMath::AngleDToVector(float degrees) {
  float r = degrees * DEG_TO_RAD;
  return {std::cos(r), std::sin(r)};
}

bool GameEngineMath::DoesLeftTopRectContainPoint(const Rect& rc, Vector2 pt) {
  return DoesLeftTopRectContainPoint(rc, pt, 0.0f);
}
bool GameEngineMath::DoesLeftTopRectContainPoint(const Rect& rc, Vector2 pt, float tol) {
  return rc.x - tol <= pt.x && pt.x <= rc.x + rc.width + tol && rc.y - rc.height - tol <= pt.y && pt.y <= rc.y + tol;
}
bool GameEngineMath::DoesLeftBottomRectContainPoint(const Rect& rc, Vector2 pt) {
  return rc.x <= pt.x && pt.x <= rc.x + rc.width && rc.y <= pt.y && pt.y <= rc.y + rc.height;
}

float GameEngineMath::DistancePointToRectangle(Vector2 p, const Rect& r) {
  // Distance to the nearest point of the rectangle: 0 inside, an edge or a corner outside.
  float dx = std::max({r.xMin() - p.x, 0.0f, p.x - r.xMax()});
  float dy = std::max({r.yMin() - p.y, 0.0f, p.y - r.yMax()});
  return std::sqrt(dx * dx + dy * dy);
}

// Puts the line into the sphere equation and checks that the quadratic has a real root; a tangent
// line (discriminant 0) counts as a hit. The two points must differ to define a line.
bool GameEngineMath::LineIntersectsCircle(Vector3 center, float radius, Vector3 start, Vector3 end) {
  Vector3 d = end - start;
  Vector3 f = start - center;
  float a = Vector3::Dot(d, d);
  float b = 2.0f * Vector3::Dot(f, d);
  float c = Vector3::Dot(f, f) - radius * radius;
  return b * b - 4.0f * a * c >= 0.0f;
}

float GameEngineMath::Distance(Vector2 p, float x, float y) {
  float dx = p.x - x, dy = p.y - y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace kickabout
