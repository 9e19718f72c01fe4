#pragma once
// Value mappings, angle helpers and rectangle tests used all over gameplay, camera and audio.
// Angles are in degrees unless a parameter says otherwise.
#include "platform/math/Math.h"

namespace kickabout {

class GameEngineMath {
 public:
  static constexpr float RAD_TO_DEG = 57.29578f;
  static constexpr float DEG_TO_RAD = 0.017453292f;

  /// Linear map of v from [sourceMin, sourceMax] to [outputMin, outputMax] (not clamped).
  static float ScaleValueWithSource(float v, float sourceMin, float sourceMax, float outputMin, float outputMax);
  static float ScaleValueWithSourceClamped(float v, float sourceMin, float sourceMax, float outputMin, float outputMax);
  /// sourceMin maps to `outputMax` (the first output argument), sourceMax to `outputMin`.
  static float ScaleValueInvertedWithSource(float v, float sourceMin, float sourceMax, float outputMax, float outputMin);
  static float ScaleValueInvertedWithSourceClamped(float v, float sourceMin, float sourceMax, float outputMax,
                                                   float outputMin);

  /// A uniform draw of 0..99 from the engine generator is below 50 (or below `chance`).
  static bool GetRandomBool();
  static bool GetRandomBool(int chance);

  static float ToAngleD(platform::Vector2 v);
  /// Measured from the y axis, clockwise.
  static float DeprecatedToAngleD(platform::Vector2 v);
  static float AngleFromToD(platform::Vector2 from, platform::Vector2 to);
  static float DeprecatedAngleFromToD(platform::Vector2 from, platform::Vector2 to);
  static float DeprecatedAngle(platform::Vector2 from, platform::Vector2 to);
  static float GetAngleDifferenceBetweenDAngles(float a, float b);
  static float VectorToAngle(platform::Vector2 v, bool radians);
  static platform::Vector2 AngleDToVector(float degrees);

  /// rc.y is the top edge, y grows upwards.
  static bool DoesLeftTopRectContainPoint(const platform::Rect& rc, platform::Vector2 pt);
  static bool DoesLeftTopRectContainPoint(const platform::Rect& rc, platform::Vector2 pt, float tolerance);
  static bool DoesLeftBottomRectContainPoint(const platform::Rect& rc, platform::Vector2 pt);
  /// 0 inside; beside an edge the distance to it; in a corner region the distance to the corner.
  static float DistancePointToRectangle(platform::Vector2 point, const platform::Rect& rect);
  /// Whether the infinite line through the two points meets the sphere.
  static bool LineIntersectsCircle(platform::Vector3 center, float radius, platform::Vector3 rayStart,
                                   platform::Vector3 rayEnd);
  static float Distance(platform::Vector2 pointStart, float x, float y);
};

}  // namespace kickabout
