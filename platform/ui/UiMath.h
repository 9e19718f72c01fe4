#pragma once
// Small helpers the UI code shares: per-axis access to 2D vectors (0 = x, 1 = y), the nine
// alignment anchors and the rectangle edges.
#include "platform/math/Math.h"

namespace platform {

inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

/// Where content sits inside its rectangle (text, layout children).
enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

/// Horizontal fraction (0 left, 0.5 centre, 1 right) of an anchor.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
/// Vertical fraction measured from the top (0 top, 0.5 middle, 1 bottom).
inline float AnchorFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace platform
