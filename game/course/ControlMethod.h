#pragma once
#include <span>

#include "platform/core/TypeBuilder.h"

namespace kickabout {

/// Aiming scheme of the build: drag for angle and strength (Standard, with the gauge's
/// deviation at the kick), drag for angle and gauge timing for strength (Simple), or drag for
/// both without deviation (WYSIWYG).
enum class ControlMethod { Standard = 0, Simple = 1, WYSIWYG = 2 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::ControlMethod>>
platform::EnumNamesOf<kickabout::ControlMethod>() {
  static const EnumEntry<kickabout::ControlMethod> v[] = {
      {kickabout::ControlMethod::Standard, "Standard"},
      {kickabout::ControlMethod::Simple, "Simple"},
      {kickabout::ControlMethod::WYSIWYG, "WYSIWYG"}};
  return v;
}
