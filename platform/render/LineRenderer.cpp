/*
 * Stores a polyline and, for each camera, turns it into world-space points with a width and colour
 * each, which AppendRibbon makes into geometry.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/internal/Ribbon.h"

namespace platform {

// A negative count is treated as zero; points below the new count keep their values.
void LineRenderer::SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer: SetPosition index " + std::to_string(index) + " out of range (" +
                 std::to_string(positionCount()) + " points)");
    return;
  }
  positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is silent here and yields a default vector.
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

void LineRenderer::AppendGeometry(const Camera& camera, WorldBatch& out) {
  if (positions.size() < 2) return;
  std::vector<Vector3> pts;
  pts.reserve(positions.size() + 1);
  Matrix4x4 m = useWorldSpace ? Matrix4x4::identity() : transform().localToWorldMatrix();
  for (const Vector3& p : positions) pts.push_back(useWorldSpace ? p : m.MultiplyPoint3x4(p));
  // The closing point is added before measuring, so the joining segment counts towards the length
  // and ends at endWidth and endColor.
  if (loop) pts.push_back(pts.front());
  // Width and colour follow the distance travelled along the line.
  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
  // When all points coincide the length is 0; dividing by 1 instead gives every point t = 0.
  // Otherwise points at distances 0, 3 and 4 get t = 0, 0.75 and 1.
  float total = along.back() > 0 ? along.back() : 1.0f;
  std::vector<float> widths(pts.size());
  std::vector<Color> colors(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    float t = along[i] / total;
    widths[i] = WidthAt(t);
    colors[i] = ColorAt(t);
  }
  detail::AppendRibbon(camera, out, pts, widths, colors, sortingOrder);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor);
}

}  // namespace platform
