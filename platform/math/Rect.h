#pragma once
#include "platform/math/Vector2.h"

namespace platform {

/// Axis-aligned rectangle: position of the minimum corner plus size. In screen space the
/// origin is the bottom-left corner and y grows upwards.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 position() const { return {x, y}; }

  /// Inclusive of the minimum edges, exclusive of the maximum edges.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  /// Point inside the rect from normalised coordinates (0,0 = min corner, 1,1 = max corner).
  constexpr Vector2 NormalizedToPoint(Vector2 n) const {
    return {x + width * n.x, y + height * n.y};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
