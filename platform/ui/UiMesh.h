#pragma once
// Geometry a UI graphic produces: coloured, textured triangles in the graphic's local space
// (canvas units, relative to its pivot). The canvas moves them to screen pixels when it draws.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

class UiMesh {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  /// Appends a vertex; returns its index.
  uint32_t AddVertex(Vector2 position, Vector2 uv, Color color) {
    vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  /// An axis-aligned quad from `min` to `max` with texture coordinates uvMin..uvMax.
  void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    uint32_t i = AddVertex(min, uvMin, color);
    AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
    AddVertex(max, uvMax, color);
    AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
  }
  bool empty() const { return indices.empty(); }

  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
};

}  // namespace platform
