#pragma once
// The play screen's view of input: touches of this frame and the numbered buttons of custom
// controller 0, read from the current runtime's input subsystem. Without an input subsystem
// (or without custom controller 0) there are no touches and no presses.
#include "platform/input/Touch.h"

namespace platform {
class InputSystem;
class CustomController;
}  // namespace platform

namespace kickabout {

class PlayInput {
 public:
  static platform::InputSystem* System();
  static platform::CustomController* Controller();
  static bool ButtonDown(int id);
  static bool ButtonUp(int id);
  static bool Button(int id);
  static int TouchCount();
  /// Touch `index` of this frame (a default touch when out of range).
  static platform::Touch GetTouch(int index);
};

}  // namespace kickabout
