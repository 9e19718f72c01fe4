#pragma once
// Axes of a game controller in the standard layout. Stick values run from -1 to 1 with up and
// right positive; triggers run from 0 (released) to 1.
#include <string_view>

namespace platform {

enum class GamepadAxis : int {
  LeftX = 0,
  LeftY,
  RightX,
  RightY,
  LeftTrigger,
  RightTrigger,
  Count,
  None = -1
};

inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

std::string_view GamepadAxisName(GamepadAxis axis);
/// GamepadAxis::None when the name is unknown.
GamepadAxis GamepadAxisFromName(std::string_view name);

}  // namespace platform
