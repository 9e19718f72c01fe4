#pragma once
#include <span>

#include "platform/core/TypeBuilder.h"

namespace kickabout {

/// Side the first shot of a level aims at.
enum class ShootDirection { Left = 0, Right = 1, None = 2 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::ShootDirection>>
platform::EnumNamesOf<kickabout::ShootDirection>() {
  static const EnumEntry<kickabout::ShootDirection> v[] = {
      {kickabout::ShootDirection::Left, "Left"},
      {kickabout::ShootDirection::Right, "Right"},
      {kickabout::ShootDirection::None, "None"}};
  return v;
}
