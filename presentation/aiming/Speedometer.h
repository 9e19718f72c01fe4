#pragma once
// The strength gauge beside the shoot button: a needle that swings between 22 and 158 degrees
// (57 and 158 when limited) until it is fixed at the kick. Its position at the kick gives the
// shot's deviation factor (Standard scheme) or the shot strength itself (Simple scheme).
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace kickabout {

class Speedometer : public platform::Component {
  KB_COMPONENT(Speedometer, platform::Component)

 public:
  static constexpr float MIN_NEEDLE_ANGLE = 22.0f;
  static constexpr float LIMITED_MIN_NEEDLE_ANGLE = 57.0f;
  static constexpr float MAX_NEEDLE_ANGLE = 158.0f;

  /// Needle speed, degrees per second.
  float speed = 100.0f;
  /// The needle does not go below LIMITED_MIN_NEEDLE_ANGLE (Simple scheme in sand).
  bool limitedStrength = false;
  /// Deviation is always 1 (WYSIWYG scheme).
  bool wysiwyg = false;
  float needleAngle = MAX_NEEDLE_ANGLE;
  bool pulsating = false;
  bool lastStrengthIndicatorShown = false;

  void Update() override;

  /// Turns the needle to `startAngle` and starts the swing.
  void Pulsate(float startAngle);
  /// Stops the needle where it is.
  void Fix() { pulsating = false; }
  /// Factor from maxDeviation at the low end (22) to minDeviation at the high end (158), 1 in
  /// the dead zone 88..92.
  float GetDeviation(float maxDeviationFactor, float minDeviationFactor) const;
  /// maxStrength at 22 down to minStrength at 158.
  float GetSimpleStrength(float minStrength, float maxStrength) const;
  void ShowLastStrengthIndicator(bool show) { lastStrengthIndicatorShown = show; }

  static void Describe(platform::TypeBuilder<Speedometer>& t);

 private:
  float direction_ = -1.0f;
};

}  // namespace kickabout
