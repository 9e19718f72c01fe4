#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
  KB_COMPONENT(SphereCollider, Collider)

 public:
  float radius = 0.5f;

  void SetRadius(float r) {
    radius = r;
    NotifyShapeChanged();
  }
  Bounds bounds() const override;
  void ShapeKey(float out[8]) const override;
  static void Describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace platform
