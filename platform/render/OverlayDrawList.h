#pragma once
// Screen-space 2D drawing, used by the UI toolkit. Positions are in pixels of the screen
// (Screen::width() x Screen::height()), origin at the bottom-left, y up. The render system
// draws every overlay after all cameras, with alpha blending and no depth test, in the order
// the commands were added. Textures are sampled with the vertex colour multiplied in; a null
// texture draws plain colour.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

class Texture;

struct OverlayVertex {
  Vector2 position;  // pixels, origin bottom-left
  Vector2 uv;        // 0..1, (0,0) = bottom-left of the texture
  Color color;
};

class OverlayDrawList {
 public:
  /// One draw call: `indexCount` indices from `indexOffset` of indices(), with one texture
  /// (null = plain white) and one scissor rectangle (in pixels; `clipped` false = no scissor).
  struct Command {
    std::shared_ptr<Texture> texture;
    Rect clip;
    bool clipped = false;
    uint32_t indexOffset = 0;
    uint32_t indexCount = 0;
  };

  /// An axis-aligned textured quad; `uv` is the texture sub-rectangle (0..1, bottom-left origin).
  void AddQuad(const Rect& pixels, const Rect& uv, const Color& color,
               const std::shared_ptr<Texture>& texture);
  /// Arbitrary triangles; indices are relative to the first of `vertices`. Indices out of range
  /// are dropped with a warning (the whole batch). Triangles whose three corners all have alpha
  /// 0 are left out: blended, they change no pixel (invisible touch areas, faded-out panels).
  void AddTriangles(std::span<const OverlayVertex> vertices, std::span<const uint32_t> indices,
                    const std::shared_ptr<Texture>& texture);

  /// Restricts the following draws to `pixels`, intersected with the current clip.
  void PushClip(const Rect& pixels);
  /// Undoes the last PushClip; unbalanced calls are ignored with a warning.
  void PopClip();

  /// Empties vertices, indices, commands and the clip stack.
  void Clear();
  /// Drops any clips a source left pushed, keeping what was drawn (between overlay sources).
  void ResetClip() { clipStack_.clear(); }

  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Command>& commands() const { return commands_; }

 private:
  /// The command the next triangles go into: the last one when texture and clip match.
  Command& CommandFor(const std::shared_ptr<Texture>& texture);

  std::vector<OverlayVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clipStack_;
};

/// Something that draws in screen space after the 3D scene. Register it with
/// RenderSystem::AddOverlay; the render system calls BuildOverlay every rendered frame, in
/// ascending overlaySortOrder() (ties keep registration order). All sources append to one list
/// per frame (drawn as one batch), so a source must only add to it: earlier sources' draws may
/// already be there; the clip stack starts empty for each source.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual int overlaySortOrder() const = 0;
  virtual void BuildOverlay(OverlayDrawList& list) = 0;
};

}  // namespace platform
