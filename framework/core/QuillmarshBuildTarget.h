#pragma once
// The store or platform a build is made for. Written by name in the build settings.
#include <span>

#include "platform/core/TypeBuilder.h"

namespace kickabout {

enum class QuillmarshBuildTarget {
  Android = 0,
  Amazon = 1,
  iOS = 2,
  MacOS = 3,
  Windows10 = 4,
  XboxOne = 5,
  FacebookWebGL = 6,
};

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::QuillmarshBuildTarget>>
platform::EnumNamesOf<kickabout::QuillmarshBuildTarget>() {
  using T = kickabout::QuillmarshBuildTarget;
  static const EnumEntry<T> names[] = {
      {T::Android, "Android"}, {T::Amazon, "Amazon"},       {T::iOS, "iOS"},
      {T::MacOS, "MacOS"},     {T::Windows10, "Windows10"}, {T::XboxOne, "XboxOne"},
      {T::FacebookWebGL, "FacebookWebGL"},
  };
  return names;
}
