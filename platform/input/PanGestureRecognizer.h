#pragma once
// Follows the centre of some fingers moving together. Begins once the centre has moved
// thresholdUnits with a touch count between minimumTouchCount and maximumTouchCount; fails when
// more fingers than the maximum touch down before it begins; ends when the count leaves the
// range. Executing is reported on every frame the centre moved.
#include "platform/input/GestureRecognizer.h"

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  int minimumTouchCount = 1;
  int maximumTouchCount = 10;
  float thresholdUnits = 0.2f;

  /// Movement of the centre in this update, pixels (the part past the threshold when it began).
  Vector2 delta() const { return delta_; }
  /// Movement of the centre since the fingers came down, pixels.
  Vector2 translation() const { return translation_; }

 protected:
  void OnUpdate(const std::vector<const Touch*>& down, const std::vector<Touch>& all,
                float now) override;
  void OnReset() override;

 private:
  static Vector2 MeanDelta(const std::vector<const Touch*>& down);
  bool tracking_ = false;
  Vector2 delta_, translation_;
};

}  // namespace platform
