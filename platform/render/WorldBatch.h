#pragma once
// World-space triangles collected from sprites, lines, trails, particles and text for one camera,
// grouped in items that the backend sorts and draws with blending (depth test on, no depth
// writes). Pure CPU data, so tests can inspect what would be drawn under the null backend.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Texture;

struct WorldVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

class WorldBatch {
 public:
  struct Item {
    std::shared_ptr<Texture> texture;  // null = plain white
    int sortingOrder = 0;
    float distance = 0;  // from the camera, along its forward axis
    bool fog = true;     // world text and effects take the scene fog too
    uint32_t indexOffset = 0, indexCount = 0;
  };

  /// Starts an item; the following Add* calls go into it.
  void Begin(const std::shared_ptr<Texture>& texture, int sortingOrder, float distance,
             bool fog = true);
  /// Appends a vertex to the current item; returns its index for AddTriangle.
  uint32_t AddVertex(const WorldVertex& v);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Quad from four corners (counter-clockwise), with the usual 0..1 texture corners.
  void AddQuad(const Vector3 corners[4], const Color& color, const Vector2 uvMin = {0, 0},
               const Vector2 uvMax = {1, 1});
  void Clear();

  const std::vector<WorldVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<WorldVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Item> items_;
};

}  // namespace platform
