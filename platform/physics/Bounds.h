#pragma once
// An axis-aligned box in world space, as colliders report it.
#include "platform/math/Vector3.h"

namespace platform {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis

  constexpr Bounds() = default;
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
  /// Grows the box so it holds `p`.
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  constexpr bool Contains(Vector3 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
           p.y >= center.y - extents.y && p.y <= center.y + extents.y &&
           p.z >= center.z - extents.z && p.z <= center.z + extents.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y &&
           max().y >= o.min().y && min().z <= o.max().z && max().z >= o.min().z;
  }
};

}  // namespace platform
