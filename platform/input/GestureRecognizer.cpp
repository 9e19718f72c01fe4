/*
 * Runs the state machine shared by the touch gestures. Update collects the touches that are down,
 * rearms a finished gesture, waits for fingers to lift, handles cancelled touches and only then
 * passes the frame to the derived class's OnUpdate. State changes that should be reported go
 * through SetState, which asks for permission to start and runs the callback.
 */
#include "platform/input/GestureRecognizer.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace platform {

const char* GestureStateName(GestureState s) {
  switch (s) {
    case GestureState::Possible:
      return "Possible";
    case GestureState::Began:
      return "Began";
    case GestureState::Executing:
      return "Executing";
    case GestureState::Ended:
      return "Ended";
    case GestureState::Failed:
      return "Failed";
    case GestureState::Cancelled:
      return "Cancelled";
  }
  return "?";
}

float GestureRecognizer::PixelsPerUnit() {
  float dpi = Screen::dpi();
  return dpi > 0 ? dpi : 96.0f;
}

Vector2 GestureRecognizer::Centroid(const std::vector<const Touch*>& touches) {
  Vector2 sum;
  for (const Touch* t : touches) sum += t->position;
  return touches.empty() ? sum : sum / static_cast<float>(touches.size());
}

void GestureRecognizer::Update(const std::vector<Touch>& touches, float now) {
  std::vector<const Touch*> down;
  bool cancelled = false;
  for (const Touch& t : touches) {
    if (t.isDown()) down.push_back(&t);
    if (t.phase == TouchPhase::Cancelled) cancelled = true;
  }
  GestureState s = state_;
  if (s == GestureState::Ended || s == GestureState::Failed || s == GestureState::Cancelled) {
    // A finished gesture watches again once the fingers that made it have lifted.
    state_ = GestureState::Possible;
    OnReset();
    // With no finger down there is nothing to wait for, and this same frame already goes on to
    // OnUpdate.
    waitForLift_ = !down.empty();
  }
  if (waitForLift_) {
    if (!down.empty()) return;
    waitForLift_ = false;
    // The frame of the lift is skipped too, because its touches may still hold the ones that just
    // ended the old gesture.
    return;
  }
  if (!enabled) return;
  if (cancelled && (state_ == GestureState::Began || state_ == GestureState::Executing)) {
    SetState(GestureState::Cancelled);
    return;
  }
  OnUpdate(down, touches, now);
}

void GestureRecognizer::Cancel() {
  if (state_ == GestureState::Began || state_ == GestureState::Executing)
    SetState(GestureState::Cancelled);
}

void GestureRecognizer::Reset() {
  state_ = GestureState::Possible;
  waitForLift_ = false;
  tracked_ = 0;
  OnReset();
}

bool GestureRecognizer::CanRunWith(const GestureRecognizer& other) const {
  auto listed = [](const GestureRecognizer& a, const GestureRecognizer& b) {
    return std::find(a.simultaneous_.begin(), a.simultaneous_.end(), &b) != a.simultaneous_.end();
  };
  // Permission from either side is enough, so the answer is the same whichever recogniser is
  // asked.
  return allowSimultaneousWithAll || other.allowSimultaneousWithAll || listed(*this, other) ||
         listed(other, *this);
}

void GestureRecognizer::SetState(GestureState s) {
  // A discrete gesture goes straight from Possible to Ended and is asked here as well; Began to
  // Ended is not asked again. A refusal still reaches the callback, as Failed.
  bool starting =
      state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended);
  if (starting && mayBegin && !mayBegin(*this)) s = GestureState::Failed;
  state_ = s;
  if (s != GestureState::Possible && onStateUpdated) onStateUpdated(*this);
}

}  // namespace platform
