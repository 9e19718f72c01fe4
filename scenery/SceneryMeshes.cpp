/*
 * Builds scenery solids in three steps: trace an outline in xy, extrude it along z, then colour
 * the vertices by height. ShadedBlock takes its outline from BevelledOutline, while Ridge draws
 * its own with numbers from a Scatter. Both outlines run counter-clockwise.
 */
#include "scenery/SceneryMeshes.h"

#include <algorithm>
#include <cmath>

namespace kickabout::scenery {

using platform::Color;
using platform::Mesh;
using platform::Vector2;

std::vector<Vector2> BevelledOutline(const Rect2& r, float bevel, bool bottomToo) {
  // A bevel of 0.5 on a 3 by 0.9 rectangle is cut to 0.3, so opposite cuts never meet. The result
  // has 4 points without a bevel, 6 with the top corners cut and 8 with all four.
  const float b = std::clamp(bevel, 0.0f, std::min(r.width(), r.height()) / 3.0f);
  std::vector<Vector2> out;
  if (bottomToo && b > 0) {
    out.push_back({r.x0 + b, r.y0});
    out.push_back({r.x1 - b, r.y0});
    out.push_back({r.x1, r.y0 + b});
  } else {
    out.push_back({r.x0, r.y0});
    out.push_back({r.x1, r.y0});
  }
  if (b > 0) {
    out.push_back({r.x1, r.y1 - b});
    out.push_back({r.x1 - b, r.y1});
    out.push_back({r.x0 + b, r.y1});
    out.push_back({r.x0, r.y1 - b});
  } else {
    out.push_back({r.x1, r.y1});
    out.push_back({r.x0, r.y1});
  }
  if (bottomToo && b > 0) out.push_back({r.x0, r.y0 + b});
  return out;
}

Mesh ShadedBlock(const Rect2& r, float z0, float z1, float bevel, const Color& bottom,
                 const Color& top, bool backCap) {
  std::vector<Vector2> outline = BevelledOutline(r, bevel, false);
  Mesh m = Mesh::Extrude(outline, z1 - z0, backCap);
  const float mid = (z0 + z1) * 0.5f;
  // Moves an extrusion centred on z = 0 into place: for z0 = 2 and z1 = 6, the span -2..2 becomes
  // 2..6.
  for (auto& p : m.positions) p.z += mid;
  m.ShadeVertically(r.y0, r.y1, bottom, top);
  return m;
}

Mesh Ridge(float x0, float x1, float y0, float height, int peaks, float depth, unsigned seed,
           const Color& base, const Color& crest) {
  Scatter s(seed);
  peaks = std::max(1, peaks);
  std::vector<Vector2> outline{{x1, y0}};
  // Right to left along the top, then the base closes the polygon (counter-clockwise).
  const int steps = peaks * 4;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const float x = x1 + (x0 - x1) * t;
    // Low-poly bumps: a sum of two waves, flattened towards both ends.
    const float phase = s.Range(0.0f, 6.2831853f);
    const float w =
        0.55f + 0.45f * std::sin(t * 3.14159265f * static_cast<float>(peaks) + phase * 0.15f);
    const float ends = std::sin(t * 3.14159265f);
    // No factor exceeds 1, so the crest stays within y0 + height. Each step draws twice from the
    // Scatter, phase first; another order or count would reshape the hill of every seed.
    const float y = y0 + height * (0.35f + 0.65f * w) * (0.3f + 0.7f * ends) * s.Range(0.85f, 1.0f);
    outline.push_back({x, y});
  }
  outline.push_back({x0, y0});
  Mesh m = Mesh::Extrude(outline, depth, /*backCap=*/false);
  m.ShadeVertically(y0, y0 + height, base, crest);
  return m;
}

float Scatter::Next() {
  // xorshift32: small, fast and good enough to scatter props.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The upper 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
  // below 1.
  return static_cast<float>(state_ >> 8) / 16777216.0f;
}

}  // namespace kickabout::scenery
