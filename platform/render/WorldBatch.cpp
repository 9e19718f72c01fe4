/*
 * Collects vertices, indices and draw items in three growing arrays. Begin opens an item at the
 * current end of the indices and AddTriangle extends the last item, so the items' index ranges lie
 * back to back.
 */
#include "platform/render/WorldBatch.h"

namespace platform {

void WorldBatch::Begin(const std::shared_ptr<Texture>& texture, int sortingOrder, float distance,
                       bool fog) {
  Item it;
  it.texture = texture;
  it.sortingOrder = sortingOrder;
  it.distance = distance;
  it.fog = fog;
  it.indexOffset = static_cast<uint32_t>(indices_.size());
  items_.push_back(std::move(it));
}

uint32_t WorldBatch::AddVertex(const WorldVertex& v) {
  vertices_.push_back(v);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

// Triangles join the last item opened, so a caller that skips Begin extends someone else's item;
// only an empty batch gets a default one.
void WorldBatch::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  if (items_.empty()) Begin(nullptr, 0, 0);
  indices_.insert(indices_.end(), {a, b, c});
  items_.back().indexCount += 3;
}

void WorldBatch::AddQuad(const Vector3 corners[4], const Color& color, const Vector2 uvMin,
                         const Vector2 uvMax) {
  uint32_t a = AddVertex({corners[0], {uvMin.x, uvMin.y}, color});
  uint32_t b = AddVertex({corners[1], {uvMax.x, uvMin.y}, color});
  uint32_t c = AddVertex({corners[2], {uvMax.x, uvMax.y}, color});
  uint32_t d = AddVertex({corners[3], {uvMin.x, uvMax.y}, color});
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void WorldBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  items_.clear();
}

}  // namespace platform
