#pragma once
// One or more quick taps of a single finger at about the same place. Reports Ended when the
// required number of taps is complete (a discrete gesture: no Began or Executing), Failed when a
// touch was held too long, moved too far or was joined by another finger. Taps further apart in
// time than maximumIntervalSeconds start a new count.
#include "platform/input/GestureRecognizer.h"

namespace platform {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  int numberOfTapsRequired = 1;
  /// Longest a finger may stay down for a tap.
  float maximumDurationSeconds = 0.4f;
  /// How far a finger may move during a tap, and how far later taps may be from the first.
  float maximumMovementUnits = 0.25f;
  /// Longest pause between the end of one tap and the start of the next.
  float maximumIntervalSeconds = 0.4f;

  /// Taps counted so far in the current sequence.
  int tapCount() const { return taps_; }
  /// Where the last completed tap was, pixels.
  Vector2 tapPosition() const { return focus_; }

 protected:
  void OnUpdate(const std::vector<const Touch*>& down, const std::vector<Touch>& all,
                float now) override;
  void OnReset() override;

 private:
  int taps_ = 0;
  int finger_ = -1;
  float beganAt_ = 0, lastEnd_ = 0;
  Vector2 firstTap_;
};

}  // namespace platform
