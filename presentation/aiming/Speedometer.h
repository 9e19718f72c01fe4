#pragma once
// The strength gauge drawn on a shoot button. Its needle swings between 22 and 158 degrees
// (57 and 158 when limited) until the kick fixes it. Small angles are strong: the needle's
// position at the kick either scatters the dragged strength a little (Standard scheme) or is
// the strength itself (Simple scheme). Under WYSIWYG the needle is hidden and has no effect.
// The game controller drives it; the gauge only turns a needle position into a number.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace platform {
class Image;
}

namespace kickabout {

enum class SpeedometerState { Reset = 0, Increase = 1, Decrease = 2, SpeedSet = 3 };

class Speedometer : public platform::Component {
  KB_COMPONENT(Speedometer, platform::Component)

 public:
  static constexpr float MIN_NEEDLE_ANGLE = 22.0f;
  static constexpr float LIMITED_MIN_NEEDLE_ANGLE = 57.0f;
  static constexpr float MAX_NEEDLE_ANGLE = 158.0f;
  static constexpr float kSpeedometerMinStrength = 0.1f;
  static constexpr float kSpeedometerMaxStrength = 1.0f;

  /// The needle; its rotation about the screen axis is the needle angle (degrees).
  platform::Ref<platform::Transform> arrow;
  /// Marker of where the needle stood at the previous kick.
  platform::Ref<platform::Transform> lastStrengthIndicator;
  /// Overlay drawn over the gauge, and the sprite it shows under the Simple scheme.
  platform::Ref<platform::Image> imageAufsatz;
  std::string spriteAufsatzSimple;
  /// The dial's scales: the accuracy scale of the Standard scheme (the needle scatters the
  /// dragged strength: + at the strong end, - at the weak end, exact in the middle) and the
  /// strength scale of the Simple scheme (the needle is the strength: MIN to MAX). The gauge
  /// shows the one of the current scheme; WYSIWYG shows neither.
  platform::Ref<platform::GameObject> scaleStandard;
  platform::Ref<platform::GameObject> scaleSimple;
  /// Shown instead of the dial under WYSIWYG (which has no needle).
  platform::Ref<platform::GameObject> faceWysiwyg;
  /// Raises the needle's lower end from 22 to 57 degrees (Simple scheme in sand).
  bool limitedStrength = false;
  /// Needle speed, degrees per second.
  float speed = 90.0f;
  SpeedometerState state = SpeedometerState::Reset;
  /// Needle angle in degrees (0 until first set).
  float needleAngle = 0.0f;
  /// Deviation is always 1 and the last-strength marker never shows (WYSIWYG scheme). Set from
  /// the game profile when the gauge starts; the controller may set it too.
  bool wysiwyg = false;
  /// Simple scheme: the needle is the strength.
  bool simple = false;

  void Start() override;
  void Update() override;

  /// Sets the needle to `startAngle` and starts the swing towards 158 (from 158 it turns back
  /// at once).
  void Pulsate(float startAngle);
  /// Stops the needle and moves the last-strength marker to it.
  void Fix();
  /// Needle back to 90 degrees.
  void Reset();
  /// Turns the needle only.
  void SetAngle(float angle);
  /// Strength factor of the needle position: `factorAtStrongEnd` at 22 degrees to 1 at 87,
  /// 1 from 88 to 92, 1 at 93 to `factorAtWeakEnd` at 158 (unclamped outside). 1 under WYSIWYG.
  float GetDeviation(float factorAtStrongEnd, float factorAtWeakEnd) const;
  /// maxStrength at 22 degrees down to minStrength at 158 (angle clamped).
  float GetSimpleStrength(float minStrength, float maxStrength) const;
  /// The same map onto [0.1, 1].
  float GetStrength() const;
  void Show(bool show);
  /// Showing takes effect only outside WYSIWYG; hiding always does.
  void ShowLastStrengthIndicator(bool show);
  bool lastStrengthIndicatorShown() const;

  static void Describe(platform::TypeBuilder<Speedometer>& t);

 private:
  void TurnNeedle(float angle);
  bool markerShown_ = false;
};

}  // namespace kickabout
