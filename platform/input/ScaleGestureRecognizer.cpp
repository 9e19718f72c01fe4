/*
 * Measures the distance between exactly two fingers and turns its changes into scale factors. The
 * first update with a pair only stores the reference distance; later ones compare against it until
 * the change reaches the threshold and Began is reported. From then on a changed distance gives a
 * step factor and a total, and losing the pair ends the gesture.
 */
#include "platform/input/ScaleGestureRecognizer.h"

#include <cmath>

namespace platform {

void ScaleGestureRecognizer::OnReset() {
  tracking_ = false;
  fingerA_ = fingerB_ = -1;
  scale_ = multiplier_ = 1.0f;
}

void ScaleGestureRecognizer::OnUpdate(const std::vector<const Touch*>& down,
                                      const std::vector<Touch>&, float) {
  tracked_ = static_cast<int>(down.size());
  bool running = state() == GestureState::Began || state() == GestureState::Executing;
  if (down.size() != 2) {
    if (running) SetState(GestureState::Ended);
    tracking_ = false;
    return;
  }
  // Ordered by finger id, so the same pair matches whatever order the touches come in.
  const Touch* a = down[0]->fingerId < down[1]->fingerId ? down[0] : down[1];
  const Touch* b = a == down[0] ? down[1] : down[0];
  bool samePair = a->fingerId == fingerA_ && b->fingerId == fingerB_;
  if (running && !samePair) {
    SetState(GestureState::Ended);
    tracking_ = false;
    return;
  }
  distance_ = Vector2::Distance(a->position, b->position);
  focus_ = (a->position + b->position) * 0.5f;
  if (!tracking_ || !samePair) {
    tracking_ = true;
    fingerA_ = a->fingerId;
    fingerB_ = b->fingerId;
    startDistance_ = lastDistance_ = distance_;
    startFocus_ = focus_;
    scale_ = multiplier_ = 1.0f;
    return;
  }
  if (startDistance_ < MIN_START_DISTANCE) {
    // Fingers on top of each other: restart from the current distance.
    startDistance_ = lastDistance_ = distance_;
    return;
  }
  if (!running) {
    if (std::fabs(distance_ - startDistance_) < thresholdUnits * PixelsPerUnit()) return;
    multiplier_ = distance_ / startDistance_;
    scale_ = multiplier_;
    lastDistance_ = distance_;
    SetState(GestureState::Began);
    return;
  }
  if (distance_ == lastDistance_) {
    multiplier_ = 1.0f;
    return;
  }
  // From a start of 100 pixels, Began at 120 gives 1.2; moving on to 150 gives a step of 1.25 and
  // a scale of 1.5.
  multiplier_ = distance_ / lastDistance_;
  scale_ = distance_ / startDistance_;
  lastDistance_ = distance_;
  SetState(GestureState::Executing);
}

}  // namespace platform
