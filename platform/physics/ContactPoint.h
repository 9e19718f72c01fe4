#pragma once
#include "platform/math/Vector3.h"

namespace platform {

class Collider;

/// One point of a contact, seen from the side that receives the hook. The pointers are valid
/// during the hook only.
struct ContactPoint {
  Vector3 point;
  /// Unit normal pointing from the other collider towards this one.
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  /// Negative when the shapes overlap, in metres.
  float separation = 0.0f;
};

}  // namespace platform
