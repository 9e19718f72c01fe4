#pragma once
// Mesh builders shared by the scenery components: blocks and bevelled slabs in an object's local
// xy plane, extruded along z, with baked vertical shading. Pure CPU work (meshes are uploaded by
// the render backend when first drawn), so tests can inspect the geometry headless.
//
// Scenery stands in front of the side-on camera (which looks along +z from z < 0), so these
// solids leave out their +z cap: it is always hidden behind their front cap or a side wall, and
// drawing it cost a software rasteriser a layer of rejected fragments over the whole level.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Mesh.h"

namespace kickabout::scenery {

/// An axis-aligned rectangle in a local xy plane.
struct Rect2 {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
};

/// The rectangle's outline with its two top corners (or all four) cut by `bevel` (clamped to a
/// third of the smaller side), counter-clockwise from the bottom-left.
std::vector<platform::Vector2> BevelledOutline(const Rect2& r, float bevel, bool bottomToo);

/// A block from z0 to z1 (z0 < z1) shaded from `bottom` at the rectangle's bottom edge to `top`
/// at its top edge; `bevel` cuts its upper corners. Without its +z cap unless `backCap` (a
/// see-through block needs it: its far side shows through).
platform::Mesh ShadedBlock(const Rect2& r, float z0, float z1, float bevel,
                           const platform::Color& bottom, const platform::Color& top,
                           bool backCap = false);

/// A hill or ridge silhouette: `peaks` bumps between x0 and x1 over a flat base at y0, highest
/// `height`, as an extruded outline `depth` thick, shaded from `base` to `crest`. `seed` varies
/// the bumps (the same seed gives the same hill).
platform::Mesh Ridge(float x0, float x1, float y0, float height, int peaks, float depth,
                     unsigned seed, const platform::Color& base, const platform::Color& crest);

/// A small, stateless number source for placing props: the same seed gives the same sequence,
/// and the game's own random generator is left untouched (its sequence drives the wind).
class Scatter {
 public:
  explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (state_ == 0) state_ = 1;  // xorshift never leaves 0
  }
  /// Uniform in [0, 1).
  float Next();
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  unsigned state_;
};

}  // namespace kickabout::scenery
