/*
 * Gives the sphere its world box and the shape key that the physics world compares to notice
 * changes.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius, NumberRange::Extent()); }

Bounds SphereCollider::bounds() const {
  Vector3 s = transform().lossyScale();
  // Absolute values keep mirrored scales and negative radii positive: radius 0.5 with scale (1,
  // -3, 2) gives 1.5.
  float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return Bounds(transform().TransformPoint(center), Vector3{r, r, r} * 2.0f);
}

void SphereCollider::ShapeKey(float out[8]) const {
  const float k[8] = {1, radius, center.x, center.y, center.z, 0, 0, 0};
  std::copy(k, k + 8, out);
}

}  // namespace platform
