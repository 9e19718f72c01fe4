#pragma once
#include "platform/physics/Collider.h"

namespace platform {

/// A box of `size` (full edge lengths, local space) around `center`.
class BoxCollider : public Collider {
  KB_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 size{1, 1, 1};

  void SetSize(Vector3 s) {
    size = s;
    NotifyShapeChanged();
  }
  Bounds bounds() const override;
  void ShapeKey(float out[8]) const override;
  static void Describe(TypeBuilder<BoxCollider>& t);
};

}  // namespace platform
