/*
 * Collects screen-space triangles into one shared vertex array and one shared index array, with
 * commands marking which index range uses which texture and clip. AddQuad goes through
 * AddTriangles, which checks the batch, drops what is invisible and extends the command that
 * CommandFor picks. The clip stack stores rectangles already intersected with their parents, so
 * only its top matters for a draw.
 */
#include "platform/render/OverlayDrawList.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace platform {

// Only the last command can be reused: its index range must stay contiguous, and joining an
// earlier one would change the draw order. The reference points into commands_, so it holds only
// until the next command is added or the list is cleared.
OverlayDrawList::Command& OverlayDrawList::CommandFor(const std::shared_ptr<Texture>& texture) {
  bool clipped = !clipStack_.empty();
  Rect clip = clipped ? clipStack_.back() : Rect{};
  if (!commands_.empty()) {
    Command& last = commands_.back();
    if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
      return last;
  }
  Command c;
  c.texture = texture;
  c.clip = clip;
  c.clipped = clipped;
  c.indexOffset = static_cast<uint32_t>(indices_.size());
  commands_.push_back(std::move(c));
  return commands_.back();
}

void OverlayDrawList::AddQuad(const Rect& pixels, const Rect& uv, const Color& color,
                              const std::shared_ptr<Texture>& texture) {
  const OverlayVertex v[4] = {
      {{pixels.xMin(), pixels.yMin()}, {uv.xMin(), uv.yMin()}, color},
      {{pixels.xMax(), pixels.yMin()}, {uv.xMax(), uv.yMin()}, color},
      {{pixels.xMax(), pixels.yMax()}, {uv.xMax(), uv.yMax()}, color},
      {{pixels.xMin(), pixels.yMax()}, {uv.xMin(), uv.yMax()}, color},
  };
  const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(v, idx, texture);
}

void OverlayDrawList::AddTriangles(std::span<const OverlayVertex> vertices,
                                   std::span<const uint32_t> indices,
                                   const std::shared_ptr<Texture>& texture) {
  if (vertices.empty() || indices.empty()) return;
  // Checking every index before appending means a bad batch leaves the list untouched.
  for (uint32_t i : indices)
    if (i >= vertices.size()) {
      Log::Warning("OverlayDrawList: index " + std::to_string(i) + " out of range of " +
                   std::to_string(vertices.size()) + " vertices; batch dropped");
      return;
    }
  bool anyVisible = false;
  for (const OverlayVertex& v : vertices)
    if (v.color.a > 0.0f) {
      anyVisible = true;
      break;
    }
  if (!anyVisible) return;
  // Must come before the indices are appended, because a new command takes the current index count
  // as its offset.
  Command& cmd = CommandFor(texture);
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  size_t before = indices_.size();
  // One or two leftover indices are ignored: 7 indices make two triangles. With 8 vertices already
  // stored, a local index 2 is written as 10.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (vertices[a].color.a <= 0.0f && vertices[b].color.a <= 0.0f && vertices[c].color.a <= 0.0f)
      continue;
    indices_.insert(indices_.end(), {base + a, base + b, base + c});
  }
  cmd.indexCount += static_cast<uint32_t>(indices_.size() - before);
}

void OverlayDrawList::PushClip(const Rect& pixels) {
  Rect r = pixels;
  if (!clipStack_.empty()) {
    const Rect& p = clipStack_.back();
    float x0 = std::max(r.xMin(), p.xMin()), y0 = std::max(r.yMin(), p.yMin());
    float x1 = std::min(r.xMax(), p.xMax()), y1 = std::min(r.yMax(), p.yMax());
    // Disjoint rectangles collapse to zero size instead of a negative one: x ranges 0..10 and
    // 20..30 give x0 = 20 and x1 raised from 10 to 20.
    r = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
  }
  clipStack_.push_back(r);
}

void OverlayDrawList::PopClip() {
  if (clipStack_.empty()) {
    Log::Warning("OverlayDrawList: PopClip without PushClip");
    return;
  }
  clipStack_.pop_back();
}

void OverlayDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clipStack_.clear();
}

}  // namespace platform
