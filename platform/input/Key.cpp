/*
 * Converts between Key values and their content names through one table expanded from
 * KB_INPUT_KEYS, so a key's enum value is also its index in that table.
 */
#include "platform/input/Key.h"

#include <array>

namespace platform {
namespace {
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"None",
#define KB_INPUT_KEY_NAME(name) #name,
                                                               KB_INPUT_KEYS(KB_INPUT_KEY_NAME)
#undef KB_INPUT_KEY_NAME
};
}  // namespace

std::string_view KeyName(Key key) {
  int i = static_cast<int>(key);
  return (i > 0 && i < kKeyCount) ? kKeyNames[static_cast<size_t>(i)] : kKeyNames[0];
}

Key KeyFromName(std::string_view name) {
  // Starts past "None", which reaches the same result through the fallback.
  for (int i = 1; i < kKeyCount; ++i)
    if (kKeyNames[static_cast<size_t>(i)] == name) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace platform
