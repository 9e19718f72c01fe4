/*
 * Turns a polyline into a camera-facing strip: each point gives a vertex pair, and neighbouring
 * segments share pairs. One Begin() covers the whole strip, so it sorts by the depth of its
 * points' average.
 */
#include "platform/render/internal/Ribbon.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldBatch.h"

namespace platform::detail {

float ViewDistance(const Camera& camera, Vector3 world) {
  const Transform& t = camera.transform();
  return Vector3::Dot(world - t.position(), t.forward());
}

void AppendRibbon(const Camera& camera, WorldBatch& out, std::span<const Vector3> points,
                  std::span<const float> widths, std::span<const Color> colors, int sortingOrder) {
  size_t n = points.size();
  if (n < 2 || widths.size() < n || colors.size() < n) return;
  const Transform& ct = camera.transform();
  Vector3 camPos = ct.position(), camFwd = ct.forward(), camUp = ct.up();
  Vector3 centre{};
  for (const Vector3& p : points) centre += p;
  centre = centre / static_cast<float>(n);
  out.Begin(nullptr, sortingOrder, ViewDistance(camera, centre));
  uint32_t prevA = 0, prevB = 0;
  for (size_t i = 0; i < n; ++i) {
    // Interior points take their direction from both neighbours, which splits the bend at a joint;
    // end points use their single segment.
    Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    Vector3 toCam = camera.orthographic ? -camFwd : camPos - points[i];
    Vector3 side = Vector3::Cross(tangent, toCam).Normalized();
    // A unit side has squared length 1, so below 0.5 there was no usable direction: a zero
    // tangent, or one pointing along the view.
    if (side.SqrMagnitude() < 0.5f) side = Vector3::Cross(camFwd, camUp).Normalized();
    side = side * (widths[i] * 0.5f);
    // Five points give 0, 0.25, 0.5, 0.75, 1; the n < 2 return keeps the divisor above zero.
    float u = static_cast<float>(i) / static_cast<float>(n - 1);
    uint32_t a = out.AddVertex({points[i] - side, {u, 0}, colors[i]});
    uint32_t b = out.AddVertex({points[i] + side, {u, 1}, colors[i]});
    if (i > 0) {
      out.AddTriangle(prevA, a, b);
      out.AddTriangle(prevA, b, prevB);
    }
    prevA = a;
    prevB = b;
  }
}

}  // namespace platform::detail
