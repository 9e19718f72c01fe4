#pragma once
// Two-finger pinch. Begins once the distance between the two fingers has changed by
// thresholdUnits; Executing on every frame the distance changes; ends when a finger lifts (or a
// third one touches down).
#include "platform/input/GestureRecognizer.h"

namespace platform {

class ScaleGestureRecognizer : public GestureRecognizer {
 public:
  float thresholdUnits = 0.15f;

  /// Distance now / distance when the fingers came down (1 before any change).
  float scale() const { return scale_; }
  /// Distance now / distance at the previous report: > 1 when spreading. The product of the
  /// multipliers of Began and every Executing equals scale().
  float scaleMultiplier() const { return multiplier_; }
  /// Current distance between the two fingers, pixels.
  float distance() const { return distance_; }

 protected:
  void OnUpdate(const std::vector<const Touch*>& down, const std::vector<Touch>& all,
                float now) override;
  void OnReset() override;

 private:
  /// Fewer than this many pixels apart at the start gives no usable ratio.
  static constexpr float MIN_START_DISTANCE = 1.0f;
  bool tracking_ = false;
  int fingerA_ = -1, fingerB_ = -1;
  float startDistance_ = 0, lastDistance_ = 0, distance_ = 0;
  float scale_ = 1, multiplier_ = 1;
};

}  // namespace platform
