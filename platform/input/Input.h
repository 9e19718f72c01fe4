#pragma once
// This frame's raw input of the current runtime's InputSystem: touches, keys, mouse. Without an
// InputSystem every query answers false / zero / empty. Positions are in pixels with the origin
// at the bottom left. For actions and axes use the mapping layer (InputMapping.h).
#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace platform {

class InputSystem;

class Input {
 public:
  /// The running InputSystem, or nullptr.
  static InputSystem* system();

  static int touchCount();
  /// The i-th touch of this frame (0 <= i < touchCount()); a neutral touch (and a warning)
  /// otherwise.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static bool touchSupported();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKey();
  static bool anyKeyDown();
  /// Text typed this frame, UTF-8.
  static std::string inputString();

  /// Buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  /// Wheel clicks this frame; y positive away from the user.
  static Vector2 mouseScrollDelta();
  static bool mousePresent();
};

}  // namespace platform
