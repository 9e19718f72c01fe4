/*
 * Translates gamepad buttons to names and back. Both directions share one table whose position is
 * the enum's value, so a button added to or moved in GamepadButton needs the same change here.
 */
#include "platform/input/GamepadButton.h"

#include <array>

namespace platform {
namespace {
constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {"A",
                                                                      "B",
                                                                      "X",
                                                                      "Y",
                                                                      "Back",
                                                                      "Guide",
                                                                      "Start",
                                                                      "LeftStick",
                                                                      "RightStick",
                                                                      "LeftShoulder",
                                                                      "RightShoulder",
                                                                      "DPadUp",
                                                                      "DPadDown",
                                                                      "DPadLeft",
                                                                      "DPadRight"};
}  // namespace

// DPadLeft has the value 13 and so reads entry 13; None (-1) and Count (15) both fall outside the
// table.
std::string_view GamepadButtonName(GamepadButton button) {
  int i = static_cast<int>(button);
  return (i >= 0 && i < kGamepadButtonCount) ? kNames[static_cast<size_t>(i)] : "None";
}

// The comparison is exact, so "a" does not find A. "None" is not in the table either, yet it comes
// back as GamepadButton::None through the final return, so names survive a round trip.
GamepadButton GamepadButtonFromName(std::string_view name) {
  for (int i = 0; i < kGamepadButtonCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<GamepadButton>(i);
  return GamepadButton::None;
}

}  // namespace platform
