#pragma once
// The OpenGL 3.3 core drawing code. Needs a current context for every call after Init().
// Frames are drawn into our own framebuffers (a scene target at the render scale and a final
// target at screen size) so pixels do not depend on the surface's format; Present() copies the
// final target to the window.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/WorldBatch.h"

namespace platform {
class Camera;
class Mesh;
class Texture;
class OverlayDrawList;
}  // namespace platform

namespace platform::detail {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Compiles shaders and makes the fixed buffers; false (with a log line) on failure.
  [[nodiscard]] bool Init();
  /// Frees every GL object; the context must still be current.
  void Release();

  /// Sizes the targets for a screen of w x h pixels drawn at `scale`, and clears to black.
  void BeginFrame(int w, int h, float scale);
  void DrawCamera(Camera& camera);
  /// Copies the scene target into the final target (when the scale is not 1).
  void ResolveScene();
  void DrawOverlay(const OverlayDrawList& list);
  /// Copies the final target to the default framebuffer of drawableW x drawableH.
  void Present(int drawableW, int drawableH);

  [[nodiscard]] bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h);
  /// One RGBA8 pixel of the final target; false outside it or before the first frame.
  [[nodiscard]] bool ReadPixel(int x, int y, uint8_t rgba[4]);
  bool hasFrame() const { return hasFrame_; }

 private:
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
  };
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    unsigned vao = 0, vbo = 0, ibo = 0;
    uint64_t revision = 0;
    int indexCount = 0;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> owner;
    unsigned name = 0;
    uint64_t revision = 0;
    int w = 0, h = 0;
  };
  void EnsureTarget(Target& t, int w, int h);
  void FreeTarget(Target& t);
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  unsigned Bind(const std::shared_ptr<Texture>& texture);
  void SweepCaches();

  unsigned worldProgram_ = 0, overlayProgram_ = 0;
  struct WorldUniforms {
    int model, view, proj, normalMat, tex, color, lit, lightDir, lightColor, ambient, fog, fogColor,
        fogRange;
  } wu_{};
  struct OverlayUniforms {
    int screen, tex;
  } ou_{};
  unsigned batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
  unsigned overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  unsigned white_ = 0;
  Target scene_, final_;
  bool scaled_ = false;
  bool hasFrame_ = false;
  int frame_ = 0;
  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  WorldBatch batch_;
};

}  // namespace platform::detail
