#pragma once
#include "platform/math/Vector3.h"

namespace platform {

/// A half-line: origin plus unit direction (what Camera::ScreenPointToRay gives physics).
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
