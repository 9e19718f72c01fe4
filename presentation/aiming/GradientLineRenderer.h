#pragma once
// The path preview's line: a LineRenderer whose colour follows a list of per-point colours (the
// aiming aids' full colour ramp, not only its two ends) and that draws a darker outline under
// itself so the path reads over sky, grass and water alike. Without per-point colours (or with a
// different number of them than points) it blends startColor to endColor like any line.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/LineRenderer.h"

namespace kickabout {

class GradientLineRenderer : public platform::LineRenderer {
  KB_COMPONENT(GradientLineRenderer, platform::LineRenderer)

 public:
  /// One colour per point of `positions` (set by the path's owner; reserved, never shrunk).
  std::vector<platform::Color> pointColors;
  /// Outline: extra width on each side (world units; 0 = none) and its colour (alpha kept).
  float outlineWidth = 0.08f;
  platform::Color outlineColor{0.05f, 0.1f, 0.05f, 0.55f};

  /// The colour drawn at point `i` (per-point colour, else the two-colour ramp by length).
  platform::Color ColorOfPoint(int i) const;

  void AppendGeometry(const platform::Camera& camera, platform::WorldBatch& out) override;
  static void Describe(platform::TypeBuilder<GradientLineRenderer>& t);
};

}  // namespace kickabout
