/*
 * Turns the touches of each update into a pan by adding up the mean movement of the fingers that
 * are down. While the state is Possible, OnUpdate sums that movement until its length reaches the
 * threshold and then reports Began. After that, updates with movement report Executing, and a
 * finger count outside the range ends the pan.
 */
#include "platform/input/PanGestureRecognizer.h"

namespace platform {

Vector2 PanGestureRecognizer::MeanDelta(const std::vector<const Touch*>& down) {
  // Fingers that just arrived have no movement yet; leaving them out keeps the centre from
  // jumping when a finger joins or lifts.
  Vector2 sum;
  int n = 0;
  for (const Touch* t : down)
    if (t->phase != TouchPhase::Began) {
      sum += t->deltaPosition;
      ++n;
    }
  return n ? sum / static_cast<float>(n) : Vector2{};
}

void PanGestureRecognizer::OnReset() {
  tracking_ = false;
  delta_ = translation_ = {};
}

void PanGestureRecognizer::OnUpdate(const std::vector<const Touch*>& down,
                                    const std::vector<Touch>&, float) {
  int n = static_cast<int>(down.size());
  delta_ = {};
  if (state() == GestureState::Possible) {
    if (n > maximumTouchCount) {
      tracked_ = n;
      SetState(GestureState::Failed);
      return;
    }
    if (n == 0 || n < minimumTouchCount) {
      tracking_ = false;
      return;
    }
    // A changed finger count restarts the measurement, so movement made with one finger does not
    // count towards a pan with two.
    if (!tracking_ || n != tracked_) {
      tracking_ = true;
      tracked_ = n;
      startFocus_ = focus_ = Centroid(down);
      translation_ = {};
      return;
    }
    translation_ += MeanDelta(down);
    focus_ = Centroid(down);
    if (translation_.Magnitude() >= thresholdUnits * PixelsPerUnit()) {
      delta_ = MeanDelta(down);
      SetState(GestureState::Began);
    }
    return;
  }
  // Began or Executing.
  if (n < minimumTouchCount || n > maximumTouchCount || n == 0) {
    SetState(GestureState::Ended);
    return;
  }
  tracked_ = n;
  Vector2 d = MeanDelta(down);
  focus_ = Centroid(down);
  if (d.x != 0.0f || d.y != 0.0f) {
    delta_ = d;
    translation_ += d;
    SetState(GestureState::Executing);
  }
}

}  // namespace platform
