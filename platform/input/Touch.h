#pragma once
// One finger on the screen as seen in the current frame. Positions are in pixels with the
// origin at the bottom left of the screen.
#include "platform/math/Vector2.h"

namespace platform {

enum class TouchPhase {
  Began = 0,       // the finger touched down this frame
  Moved = 1,       // it moved since the last frame
  Stationary = 2,  // it is down and did not move
  Ended = 3,       // it lifted this frame; gone next frame
  Cancelled = 4    // the system took it away (focus lost, device removed); gone next frame
};

struct Touch {
  /// Small, stable while the finger is down; the lowest free number is reused. The mouse acting
  /// as a finger is finger 0.
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  /// Where the finger touched down.
  Vector2 startPosition;
  /// Movement since the last frame, pixels.
  Vector2 deltaPosition;
  /// Seconds since the last change of this touch.
  float deltaTime = 0.0f;
  /// Taps at this place in quick succession, counting this one (1 for a single tap).
  int tapCount = 1;

  bool isDown() const {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
  }
};

}  // namespace platform
