#pragma once
#include <span>

#include "platform/core/TypeBuilder.h"

namespace kickabout {

/// What the game camera is doing this frame. Standard follows the reference; Lerp glides to a
/// position (a repeated shot); ZoomIn, ZoomIdle and ZoomOut are the overview of the whole level
/// while the overview button is held.
enum class CameraMode { Standard = 0, Lerp = 1, ZoomIn = 2, ZoomIdle = 3, ZoomOut = 4 };

}  // namespace kickabout

template <>
inline std::span<const platform::EnumEntry<kickabout::CameraMode>>
platform::EnumNamesOf<kickabout::CameraMode>() {
  static const EnumEntry<kickabout::CameraMode> v[] = {
      {kickabout::CameraMode::Standard, "Standard"},
      {kickabout::CameraMode::Lerp, "Lerp"},
      {kickabout::CameraMode::ZoomIn, "ZoomIn"},
      {kickabout::CameraMode::ZoomIdle, "ZoomIdle"},
      {kickabout::CameraMode::ZoomOut, "ZoomOut"}};
  return v;
}
