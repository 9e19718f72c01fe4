/*
 * Translates gamepad axes to names and back through one table whose order must follow GamepadAxis.
 * Matching is exact, including case, and "None" stands for every value outside the table.
 */
#include "platform/input/GamepadAxis.h"

#include <array>

namespace platform {
namespace {
constexpr std::array<std::string_view, kGamepadAxisCount> kNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
}  // namespace

std::string_view GamepadAxisName(GamepadAxis axis) {
  int i = static_cast<int>(axis);
  return (i >= 0 && i < kGamepadAxisCount) ? kNames[static_cast<size_t>(i)] : "None";
}

GamepadAxis GamepadAxisFromName(std::string_view name) {
  for (int i = 0; i < kGamepadAxisCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<GamepadAxis>(i);
  return GamepadAxis::None;
}

}  // namespace platform
