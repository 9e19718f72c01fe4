#pragma once
// Base of the touch gesture recognisers (pan, pinch, tap). A recogniser is a plain object fed
// the frame's touches once per frame: either register it with the InputSystem (AddGesture), or
// call Update() yourself from a component's Update.
//
// States: Possible (watching) → Began → Executing (each frame the gesture changed) → Ended;
// or Failed (the touches broke the rules: wrong count, too long, moved too far) or Cancelled
// (stopped from outside, or by touches the system took away). After Ended, Failed or
// Cancelled it is Possible again once every finger has lifted. `onStateUpdated` runs on every
// change to Began, Executing, Ended, Failed or Cancelled, inside Update().
//
// Distances are in "units" of the screen: inches, from Screen::dpi(), so a threshold feels the
// same on every screen.
#include <functional>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace platform {

enum class GestureState {
  Possible = 0,
  Began = 1,
  Executing = 2,
  Ended = 3,
  Failed = 4,
  Cancelled = 5
};

const char* GestureStateName(GestureState s);

class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;

  std::function<void(GestureRecognizer&)> onStateUpdated;
  bool enabled = true;

  // Recognisers registered with the InputSystem are exclusive by default: one cannot begin
  // (it fails instead) while another is running, unless one of the two allows it.
  bool allowSimultaneousWithAll = false;
  void AllowSimultaneous(const GestureRecognizer& other) { simultaneous_.push_back(&other); }
  bool CanRunWith(const GestureRecognizer& other) const;
  bool isRunning() const {
    return state_ == GestureState::Began || state_ == GestureState::Executing;
  }
  /// Set by the InputSystem: asked before the gesture begins (or, for a discrete gesture,
  /// ends from Possible); false makes it fail instead.
  std::function<bool(const GestureRecognizer&)> mayBegin;

  GestureState state() const { return state_; }
  /// Centre of the tracked touches now, and where the gesture started (pixels).
  Vector2 focus() const { return focus_; }
  Vector2 startFocus() const { return startFocus_; }
  int trackedTouchCount() const { return tracked_; }

  /// Feeds this frame's touches; `now` is seconds on a clock that only moves forward.
  void Update(const std::vector<Touch>& touches, float now);
  /// Stops a running gesture (Cancelled) and watches again from the next finger.
  void Cancel();
  /// Back to Possible at once, no callback.
  void Reset();

  /// Pixels per unit for the current screen.
  static float PixelsPerUnit();

 protected:
  /// `down` holds the touches that are down this frame (Began, Moved, Stationary); `all` also
  /// those that ended this frame. Called only while Possible, Began or Executing.
  virtual void OnUpdate(const std::vector<const Touch*>& down, const std::vector<Touch>& all,
                        float now) = 0;
  virtual void OnReset() {}
  /// Changes state and runs the callback (not for Possible).
  void SetState(GestureState s);
  static Vector2 Centroid(const std::vector<const Touch*>& touches);
  Vector2 focus_, startFocus_;
  int tracked_ = 0;

 private:
  GestureState state_ = GestureState::Possible;
  bool waitForLift_ = false;
  std::vector<const GestureRecognizer*> simultaneous_;
};

}  // namespace platform
