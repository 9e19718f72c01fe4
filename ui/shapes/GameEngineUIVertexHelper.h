#pragma once
// Geometry for drawn UI shapes: lines, filled arcs and arc bands, written into a UI mesh (the
// vertex buffer of a graphic's OnPopulateMesh). Every Draw call clears the mesh first, so one
// graphic draws one shape. Positions are in the graphic's local space (canvas units), angles in
// radians, counter-clockwise from +x.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiMesh.h"

namespace kickabout {

class GameEngineUIVertexHelper {
 public:
  /// A UI vertex at (x, y) with the colour reduced to 8 bits per channel.
  static platform::UiVertex Vertex(platform::Vector2 position, platform::Vector2 uv,
                                   platform::Color color);
  /// Indices of `total` fan triangles around vertex 0: triangle j = (0, j + 2, j + 1).
  static std::vector<uint32_t> TringleFan(int total);
  /// Indices of `total` strip triangles: (i, i + 1, i + 2) for even i, (i, i + 2, i + 1) for odd.
  static std::vector<uint32_t> TringleStrip(int total);

  /// A band of `width` along the points, on their left side (direction turned by +90 degrees);
  /// texture u alternates 1, 0 along the points, v is 0 on the points and 1 on the far edge.
  /// Fewer than two points draw nothing.
  static void DrawLine(platform::UiMesh& vh, std::span<const platform::Vector2> positions,
                       float width, platform::Color color);
  /// A filled arc (pie) around `position` from angle `from` to `to` in `steps` segments; radius
  /// per axis. The texture maps the unit circle onto the square.
  static void DrawArc(platform::UiMesh& vh, platform::Vector2 position, platform::Vector2 radius,
                      float from, float to, int steps, platform::Color color);
  /// A band of `width` inside the arc's rim.
  static void DrawCone(platform::UiMesh& vh, platform::Vector2 position, platform::Vector2 radius,
                       float width, float from, float to, int steps, platform::Color color);

 private:
  static void AddIndices(platform::UiMesh& vh, const std::vector<uint32_t>& indices);
};

}  // namespace kickabout
