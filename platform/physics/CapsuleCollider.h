#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A capsule along a local axis (0 = x, 1 = y, 2 = z); `height` includes both caps.
class CapsuleCollider : public Collider {
  KB_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  Bounds bounds() const override;
  void ShapeKey(float out[8]) const override;
  static void Describe(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace platform
