/*
 * Follows one finger from touch-down to lift and counts quick, nearly still taps until the
 * required number is reached. With a finger tracked, an update checks that touch; otherwise it
 * looks for a fresh one. Two fingers down at once drop the count.
 */
#include "platform/input/TapGestureRecognizer.h"

namespace platform {

void TapGestureRecognizer::OnReset() {
  taps_ = 0;
  finger_ = -1;
}

void TapGestureRecognizer::OnUpdate(const std::vector<const Touch*>& down,
                                    const std::vector<Touch>& all, float now) {
  float maxMove = maximumMovementUnits * PixelsPerUnit();
  tracked_ = static_cast<int>(down.size());
  if (down.size() > 1) {
    if (finger_ >= 0 || taps_ > 0) SetState(GestureState::Failed);
    finger_ = -1;
    taps_ = 0;
    return;
  }
  if (finger_ >= 0) {
    const Touch* t = nullptr;
    for (const Touch& x : all)
      if (x.fingerId == finger_) t = &x;
    if (!t) {
      finger_ = -1;
      return;
    }
    if (t->phase == TouchPhase::Cancelled || now - beganAt_ > maximumDurationSeconds ||
        Vector2::Distance(t->position, t->startPosition) > maxMove) {
      SetState(GestureState::Failed);
      return;
    }
    if (t->phase == TouchPhase::Ended) {
      finger_ = -1;
      ++taps_;
      lastEnd_ = now;
      focus_ = t->position;
      if (taps_ >= numberOfTapsRequired) {
        taps_ = 0;
        SetState(GestureState::Ended);
      }
    }
    return;
  }
  // No finger is tracked here, so the pause runs from lift to next touch: with the default 0.4, a
  // tap ending at 1.0 s has expired by 1.5 s.
  if (taps_ > 0 && now - lastEnd_ > maximumIntervalSeconds) taps_ = 0;
  if (down.size() == 1 && down[0]->phase == TouchPhase::Began) {
    const Touch* t = down[0];
    // Measured from the first tap, so small offsets between taps cannot add up.
    if (taps_ > 0 && Vector2::Distance(t->position, firstTap_) > maxMove) taps_ = 0;
    if (taps_ == 0) firstTap_ = startFocus_ = t->position;
    finger_ = t->fingerId;
    beganAt_ = now;
  }
}

}  // namespace platform
