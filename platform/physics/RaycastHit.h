#pragma once
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// One hit of a ray or sphere cast. `collider` stays valid until the collider is destroyed;
/// do not keep it across frames.
struct RaycastHit {
  Vector3 point;
  /// Surface normal at the hit, facing the ray.
  Vector3 normal;
  /// From the ray's origin, along the ray, in metres.
  float distance = 0.0f;
  Collider* collider = nullptr;
  /// Index of the triangle hit on a MeshCollider (into its triangle list / 3), else -1.
  int triangleIndex = -1;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace platform
