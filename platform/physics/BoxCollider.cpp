/*
 * Computes a box collider's world bounds from its eight transformed corners, so a rotated box gets
 * an enclosing axis-aligned one, and lists its shape values as eight floats.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size, NumberRange::Extent()); }

Bounds BoxCollider::bounds() const {
  Bounds b(transform().TransformPoint(center), Vector3{});
  Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    b.Encapsulate(transform().TransformPoint(center + corner));
  }
  return b;
}

void BoxCollider::ShapeKey(float out[8]) const {
  // The leading 2 differs from the capsule's 3, keeping their keys distinct.
  const float k[8] = {2, size.x, size.y, size.z, center.x, center.y, center.z, 0};
  std::copy(k, k + 8, out);
}

}  // namespace platform
