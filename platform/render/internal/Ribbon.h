#pragma once
// Camera-facing strips through a list of points, shared by lines and trails.
#include <span>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {
class Camera;
class WorldBatch;
}  // namespace platform

namespace platform::detail {

/// Appends one strip; widths and colours are per point. Fewer than two points draw nothing.
void AppendRibbon(const Camera& camera, WorldBatch& out, std::span<const Vector3> points,
                  std::span<const float> widths, std::span<const Color> colors, int sortingOrder);

/// Distance of a point in front of the camera, along its forward axis.
float ViewDistance(const Camera& camera, Vector3 world);

}  // namespace platform::detail
