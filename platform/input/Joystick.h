#pragma once
// A connected game controller in the standard layout, as seen in the current frame. Owned by
// the InputSystem; ids stay the same while the controller is connected and are not reused for
// another controller during the run.
#include <array>
#include <string>

#include "platform/input/GamepadAxis.h"
#include "platform/input/GamepadButton.h"

namespace platform {

class Joystick {
 public:
  Joystick(int id, std::string name) : id_(id), name_(std::move(name)) {}

  int id() const { return id_; }
  const std::string& name() const { return name_; }

  bool GetButton(GamepadButton b) const { return Valid(b) && buttons_[Index(b)]; }
  bool GetButtonDown(GamepadButton b) const {
    return Valid(b) && buttons_[Index(b)] && !previousButtons_[Index(b)];
  }
  bool GetButtonUp(GamepadButton b) const {
    return Valid(b) && !buttons_[Index(b)] && previousButtons_[Index(b)];
  }
  bool GetAnyButtonDown() const {
    for (int i = 0; i < kGamepadButtonCount; ++i)
      if (buttons_[static_cast<size_t>(i)] && !previousButtons_[static_cast<size_t>(i)])
        return true;
    return false;
  }
  /// -1..1 for sticks (up and right positive), 0..1 for triggers; 0 for None.
  float GetAxis(GamepadAxis a) const {
    int i = static_cast<int>(a);
    return (i >= 0 && i < kGamepadAxisCount) ? axes_[static_cast<size_t>(i)] : 0.0f;
  }

  // ---- written by the InputSystem only
  void BeginFrame() { previousButtons_ = buttons_; }
  void SetButton(GamepadButton b, bool down) {
    if (Valid(b)) buttons_[Index(b)] = down;
  }
  /// True when the button already changed in this frame (a second change waits a frame).
  bool ButtonChangedThisFrame(GamepadButton b) const {
    return Valid(b) && buttons_[Index(b)] != previousButtons_[Index(b)];
  }
  void SetAxis(GamepadAxis a, float value) {
    int i = static_cast<int>(a);
    if (i >= 0 && i < kGamepadAxisCount) axes_[static_cast<size_t>(i)] = value;
  }

 private:
  static bool Valid(GamepadButton b) {
    return static_cast<int>(b) >= 0 && static_cast<int>(b) < kGamepadButtonCount;
  }
  static size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
  int id_;
  std::string name_;
  std::array<bool, kGamepadButtonCount> buttons_{};
  std::array<bool, kGamepadButtonCount> previousButtons_{};
  std::array<float, kGamepadAxisCount> axes_{};
};

}  // namespace platform
