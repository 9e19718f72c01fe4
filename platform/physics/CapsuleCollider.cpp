/*
 * Computes a capsule's world bounds from its inner segment widened by the scaled radius, and lists
 * its shape values as eight floats.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius, NumberRange::Extent())
      .Field("height", &CapsuleCollider::height, NumberRange::Extent())
      .Field("direction", &CapsuleCollider::direction);
}

Bounds CapsuleCollider::bounds() const {
  int axis = std::clamp(direction, 0, 2);
  Vector3 s = transform().lossyScale();
  // The larger scale across the axis is used, so the caps stay round.
  float radial = 0;
  for (int k = 0; k < 3; ++k)
    if (k != axis) radial = std::max(radial, std::fabs(s[k]));
  float r = std::fabs(radius) * radial;
  // Radius 0.5 and height 2 at scale 1 give 1 - 0.5 = 0.5; a capsule shorter than its caps becomes
  // a sphere.
  float half = std::max(0.0f, std::fabs(height) * std::fabs(s[axis]) * 0.5f - r);
  Vector3 a{};
  a[axis] = 1.0f;
  Vector3 c = transform().TransformPoint(center);
  Vector3 d = transform().rotation() * a * half;
  Bounds b(c, Vector3{});
  b.SetMinMax(Vector3::Min(c - d, c + d) - Vector3{r, r, r}, Vector3::Max(c - d, c + d) + Vector3{r, r, r});
  return b;
}

void CapsuleCollider::ShapeKey(float out[8]) const {
  const float k[8] = {3, radius, height, static_cast<float>(direction), center.x, center.y, center.z, 0};
  std::copy(k, k + 8, out);
}

}  // namespace platform
