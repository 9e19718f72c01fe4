/*
 * Draws a simple shape in code and gives it as a texture to the UI image on the same object. Awake
 * derives a pixel size from the element's rectangle, MakePixels takes several samples in each
 * pixel, and Evaluate decides for one point whether the shape covers it and how dark it is. The
 * last two are static and work from their arguments alone, so they need no render system.
 */
#include "presentation/hud/HudShape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kickabout {

namespace {

// The point is inside unless it lies on different sides of two edges. The corners may run in
// either direction, and a point exactly on an edge counts as inside.
bool InsideTriangle(float px, float py, float ax, float ay, float bx, float by, float cx,
                    float cy) {
  const auto side = [](float x0, float y0, float x1, float y1, float x, float y) {
    return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
  };
  const float d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
              d3 = side(cx, cy, ax, ay, px, py);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace

void HudShape::Describe(platform::TypeBuilder<HudShape>& t) {
  t.Field("shape", &HudShape::shape)
      .Field("radius", &HudShape::radius)
      .Field("thickness", &HudShape::thickness)
      .Field("rim", &HudShape::rim);
}

HudShape::Sample HudShape::Evaluate(HudShapeKind kind, float u, float v, float widthUnits,
                                    float heightUnits, float radius, float thickness, float rim) {
  Sample s;
  const float x = u * widthUnits, y = v * heightUnits;  // canvas units from the bottom-left
  switch (kind) {
    case HudShapeKind::RoundedRect: {
      // The clamp keeps opposite corner arcs from overlapping: on a 100 x 20 element a radius of
      // 16 becomes 10, which gives semicircular ends.
      const float r = std::clamp(radius, 0.0f, 0.5f * std::min(widthUnits, heightUnits));
      // Distance outside the rectangle shrunk by r, minus r: <= 0 inside.
      const float qx = std::max(std::fabs(x - 0.5f * widthUnits) - (0.5f * widthUnits - r), 0.0f);
      const float qy = std::max(std::fabs(y - 0.5f * heightUnits) - (0.5f * heightUnits - r), 0.0f);
      const float outside = std::sqrt(qx * qx + qy * qy) - r;
      // With r at 0, `outside` is 0 over the whole rectangle, so a rim would cover the entire
      // face. `edge` turns negative towards the middle and takes over for square corners.
      const float edge = std::max(std::fabs(x - 0.5f * widthUnits) - 0.5f * widthUnits,
                                  std::fabs(y - 0.5f * heightUnits) - 0.5f * heightUnits);
      const float d = r > 0 ? outside : edge;
      if (d > 0) return s;
      s.alpha = 1.0f;
      // On a 100 x 40 face with radius 16 and rim 4, the point (2, 20) has qx 14 and qy 0, so d is
      // -2 and it falls in the rim.
      if (rim > 0 && d > -rim) s.grey = 0.7f;
      return s;
    }
    case HudShapeKind::Disc:
    case HudShapeKind::Ring: {
      const float rx = 0.5f * widthUnits, ry = 0.5f * heightUnits;
      const float dx = (x - rx) / rx, dy = (y - ry) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);  // 1 on the outline
      if (d > 1.0f) return s;
      // A thickness of 0.25 leaves the band from 0.75 to 1. The lower clamp keeps a thin line even
      // for zero or negative thickness.
      if (kind == HudShapeKind::Ring && d < 1.0f - std::clamp(thickness, 0.02f, 1.0f)) return s;
      s.alpha = 1.0f;
      // d is a fraction of the radius, so the rim is converted from canvas units: 4 units on an 80
      // x 80 disc darken everything beyond 0.9.
      if (kind == HudShapeKind::Disc && rim > 0 && d > 1.0f - rim / std::min(rx, ry)) s.grey = 0.7f;
      return s;
    }
    case HudShapeKind::Arrow: {
      // Head: the upper 45 %, full width; shaft: a third of the width down to the bottom.
      const float headBase = 0.55f;
      // Tested in u and v, so the arrow stretches with its element. The shaft reaches 0.01 into
      // the head so that rounding leaves no gap at the join.
      if (InsideTriangle(u, v, 0.0f, headBase, 1.0f, headBase, 0.5f, 1.0f)) {
        s.alpha = 1.0f;
      } else if (v >= 0.0f && v < headBase + 0.01f && std::fabs(u - 0.5f) <= 1.0f / 6.0f) {
        s.alpha = 1.0f;
      }
      return s;
    }
  }
  return s;
}

std::vector<uint8_t> HudShape::MakePixels(HudShapeKind kind, int w, int h, float widthUnits,
                                          float heightUnits, float radius, float thickness,
                                          float rim) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float alpha = 0.0f, grey = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) /
                          static_cast<float>(w);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                          static_cast<float>(h);
          const Sample s = Evaluate(kind, u, v, widthUnits, heightUnits, radius, thickness, rim);
          alpha += s.alpha;
          // Weighted by coverage, so samples outside the shape, whose grey stays 1, do not lighten
          // a rim pixel on the outline.
          grey += s.alpha * s.grey;
        }
      uint8_t* o =
          &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      const float shade = alpha > 0 ? grey / alpha : 1.0f;
      o[0] = o[1] = o[2] = static_cast<uint8_t>(std::lround(shade * 255.0f));
      // Six covered samples out of nine give an alpha of 170, which smooths the outline.
      o[3] = static_cast<uint8_t>(std::lround(255.0f * alpha / (kSamples * kSamples)));
    }
  return px;
}

void HudShape::Awake() {
  platform::Image* image = GetComponent<platform::Image>();
  auto* rt = GetComponent<platform::RectTransform>();
  if (!image || !rt) return;
  platform::RenderSystem* rs = platform::RenderSystem::Get();
  if (!rs || !rs->hasGL()) return;
  const platform::Vector2 size = rt->rect().size();
  // At least one unit per side, because Evaluate divides by half the width and height.
  const float wu = std::max(size.x, 1.0f), hu = std::max(size.y, 1.0f);
  const float scale = std::min(1.0f, static_cast<float>(kMaxTextureSide) / std::max(wu, hu));
  const int w = std::max(4, static_cast<int>(std::lround(wu * scale)));
  const int h = std::max(4, static_cast<int>(std::lround(hu * scale)));
  // The shape is evaluated in unscaled canvas units, so a 512 x 128 element drawn at 256 x 64
  // pixels keeps its corner proportions.
  const std::vector<uint8_t> px = MakePixels(shape, w, h, wu, hu, radius, thickness, rim);
  texture_ = platform::Texture::FromPixels(w, h, px.data(), true);
  image->SetTexture(texture_);
}

}  // namespace kickabout
