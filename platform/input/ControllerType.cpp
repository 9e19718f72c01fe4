/*
 * Translates controller types to names and back through one table indexed by the enum's value, so
 * its order must follow ControllerType; an out-of-range type gives "None", which does not
 * translate back.
 */
#include "platform/input/ControllerType.h"

#include <array>

namespace platform {
namespace {
constexpr std::array<std::string_view, 4> kNames = {"Keyboard", "Mouse", "Joystick", "Custom"};
}

std::string_view ControllerTypeName(ControllerType type) {
  int i = static_cast<int>(type);
  return (i >= 0 && i < 4) ? kNames[static_cast<size_t>(i)] : "None";
}

bool ControllerTypeFromName(std::string_view name, ControllerType& out) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) {
      out = static_cast<ControllerType>(i);
      return true;
    }
  return false;
}

}  // namespace platform
