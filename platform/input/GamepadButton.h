#pragma once
// Buttons of a game controller in the standard layout (Xbox-style names; A is the bottom face
// button). The order matches SDL's game-controller mapping.
#include <string_view>

namespace platform {

enum class GamepadButton : int {
  A = 0,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count,
  None = -1
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

/// Content name ("A", "DPadLeft"); "None" when out of range.
std::string_view GamepadButtonName(GamepadButton button);
/// GamepadButton::None when the name is unknown.
GamepadButton GamepadButtonFromName(std::string_view name);

}  // namespace platform
