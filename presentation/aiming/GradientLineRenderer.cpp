/*
 * Turns the line's points into camera ribbons by giving each point a width and a colour.
 * AppendGeometry brings the points to world space, measures the distance along them and reads
 * WidthAt and ColorOfPoint per point. The outline goes out first, one sorting order below the
 * line, and reuses the same points.
 */
#include "presentation/aiming/GradientLineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/internal/Ribbon.h"

namespace kickabout {

using platform::Color;
using platform::Vector3;

void GradientLineRenderer::Describe(platform::TypeBuilder<GradientLineRenderer>& t) {
  t.Field("outlineWidth", &GradientLineRenderer::outlineWidth)
      .Field("outlineColor", &GradientLineRenderer::outlineColor);
}

Color GradientLineRenderer::ColorOfPoint(int i) const {
  const int n = positionCount();
  if (i < 0 || i >= n) return endColor;
  if (static_cast<int>(pointColors.size()) == n) return pointColors[static_cast<size_t>(i)];
  // As the plain line does: by the distance travelled along it.
  float total = 0.0f, at = 0.0f;
  for (int k = 1; k < n; ++k) {
    const float d =
        Vector3::Distance(positions[static_cast<size_t>(k - 1)], positions[static_cast<size_t>(k)]);
    total += d;
    if (k <= i) at += d;
  }
  // Three points 1 and 3 units apart put point 1 at 1 / 4 = 0.25 of the ramp. When all points
  // coincide the total is 0 and the start of the ramp is used.
  return ColorAt(total > 0 ? at / total : 0.0f);
}

void GradientLineRenderer::AppendGeometry(const platform::Camera& camera,
                                          platform::WorldBatch& out) {
  const size_t n = positions.size();
  if (n < 2) return;
  std::vector<Vector3> pts(n);
  const platform::Matrix4x4 m =
      useWorldSpace ? platform::Matrix4x4::identity() : transform().localToWorldMatrix();
  for (size_t i = 0; i < n; ++i)
    pts[i] = useWorldSpace ? positions[i] : m.MultiplyPoint3x4(positions[i]);
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i - 1], pts[i]);
  // Coincident points would give a length of 0; dividing by 1 instead puts each of them at 0.
  const float total = along.back() > 0 ? along.back() : 1.0f;
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    widths[i] = WidthAt(along[i] / total);
    colors[i] = ColorOfPoint(static_cast<int>(i));
  }
  if (outlineWidth > 0.0f) {
    std::vector<float> outer(widths);
    std::vector<Color> shade(n);
    for (size_t i = 0; i < n; ++i) {
      // Twice, because the width covers both sides: a 0.2 line with a 0.08 outline becomes 0.36
      // wide.
      outer[i] += 2.0f * outlineWidth;
      shade[i] = outlineColor;
      shade[i].a *= colors[i].a;  // a faint ghost keeps a faint outline
    }
    platform::detail::AppendRibbon(camera, out, pts, outer, shade, sortingOrder - 1);
  }
  platform::detail::AppendRibbon(camera, out, pts, widths, colors, sortingOrder);
}

}  // namespace kickabout
