#pragma once
// What the event system tells handlers about a pointer (a finger or the mouse) and about
// navigation. Positions are screen pixels, origin bottom left.
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

namespace platform {

class GameObject;

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

/// Base of all event data; a handler sets `used` to tell the sender it took the event.
struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
};

struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector;
};

struct PointerEventData : BaseEventData {
  int pointerId = 0;            // finger id; -1 for the hovering mouse
  Vector2 position;             // now
  Vector2 delta;                // since the last frame
  Vector2 pressPosition;        // where it went down
  Vector2 scrollDelta;          // wheel clicks this frame; y > 0 away from the user (scroll up)
  float clickTime = 0;          // unscaled time of the last press
  int clickCount = 0;           // presses in quick succession on the same object
  bool eligibleForClick = false;
  bool dragging = false;
  /// Begin-drag waits for the pointer to move the event system's threshold; an
  /// InitializePotentialDrag handler may clear this to drag at once.
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;     // object under the pointer that got enter
  Ref<GameObject> pointerPress;     // object that got the press (the click candidate)
  Ref<GameObject> rawPointerPress;  // object hit at the press, handler or not
  Ref<GameObject> pointerDrag;      // object receiving drag events
  Ref<GameObject> pointerCurrentRaycast;  // object hit by the ray this frame
  Ref<GameObject> pointerPressRaycast;    // object hit by the ray at the press
};

}  // namespace platform
