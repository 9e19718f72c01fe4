#pragma once
// The kinds of controllers a player's maps can read. "Custom" is the on-screen virtual
// controller whose numbered buttons the UI presses (see CustomController).
#include <string_view>

namespace platform {

enum class ControllerType : int { Keyboard = 0, Mouse = 1, Joystick = 2, Custom = 3 };

std::string_view ControllerTypeName(ControllerType type);
/// False (out untouched) when the name is not "Keyboard", "Mouse", "Joystick" or "Custom".
[[nodiscard]] bool ControllerTypeFromName(std::string_view name, ControllerType& out);

}  // namespace platform
