#pragma once
// The OpenGL 3.3 core drawing code. Needs a current context for every call after Init().
//
// Where a frame goes: offscreen surfaces are never shown, so offscreen frames stay in our own
// final target (reproducible RGBA8 pixels whatever the surface's format) and nothing is copied
// anywhere. A window at render scale 1 is drawn straight into its back buffer; only a window
// that must keep its pixels (a screenshot at shutdown) draws into the final target and copies it
// over in Present(). With renderScale < 1 the cameras draw into a smaller scene target that
// ResolveScene() scales up; overlays always draw at full size.
//
// One clear per frame: the first camera that clears the whole frame to a colour does it;
// otherwise the frame is cleared to black once before the first draw.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/FrameTimings.h"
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

  /// Sizes the targets for a screen of w x h pixels drawn at `scale`. `toWindow`: the frame is
  /// shown in the default framebuffer (a window); false keeps it in our own final target.
  /// `keepPixels`: a window frame is drawn into the final target too, so it can be read back.
  /// `samples` > 1: the cameras draw into a multisampled target that ResolveScene() resolves.
  void BeginFrame(int w, int h, float scale, int samples, bool toWindow, bool keepPixels);
  void DrawCamera(Camera& camera);
  /// Clears the frame if no camera did, and scales the scene target up (scale below 1).
  void ResolveScene();
  void DrawOverlay(const OverlayDrawList& list);
  /// Copies the final target into the window's back buffer of drawableW x drawableH, when
  /// this frame was drawn into the final target for a window; otherwise nothing.
  void Present(int drawableW, int drawableH);
  /// Bounds the work in flight to one frame: waits for the frame before this one, then fences
  /// this one. Replaces a full glFinish before the offscreen swap (llvmpipe queues frames
  /// without bound otherwise) while letting the rasteriser overlap the next frame's logic.
  /// Returns the milliseconds spent waiting.
  double EndFrame();

  /// Timer queries per pass and CPU timings; off by default (queries cost a little).
  void EnableTimings(bool on) { timingsOn_ = on; }
  /// This frame's figures so far (GPU figures are two frames old, see FrameTimings).
  FrameTimings& timings() { return timings_; }

  [[nodiscard]] bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h);
  /// One RGBA8 pixel of the last frame; false outside it or before the first frame.
  [[nodiscard]] bool ReadPixel(int x, int y, uint8_t rgba[4]);
  bool hasFrame() const { return hasFrame_; }

 private:
  struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    int samples = 0;  // > 1: colour and depth are multisampled renderbuffers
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
  void EnsureMultisampleTarget(Target& t, int w, int h, int samples);
  void FreeTarget(Target& t);
  /// The target the cameras draw into, and the one the finished frame (overlays) lands in.
  const Target& sceneTarget() const { return multisampled_ ? msaa_ : scaled_ ? scene_ : *out_; }
  void ClearOnce(const Target& t, const float rgba[4]);
  /// Binds the framebuffer holding the last finished frame for reading (front buffer of a
  /// window drawn directly); false before the first frame.
  bool BindLastFrameForReading(int& w, int& h);
  enum Pass { kPassCameras, kPassOverlay, kPassPresent, kPassCount };
  void BeginPass(Pass p);
  void EndPass();
  void CollectQueries();
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  unsigned Bind(const std::shared_ptr<Texture>& texture);
  void SweepCaches();
  /// The camera's sky gradient and backdrop sprites at the far plane, after the opaque scene
  /// and before blended things (no depth writes, no fog).
  void DrawSky(Camera& camera);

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
  Target scene_, final_, msaa_;
  Target window_;                // the default framebuffer (fbo 0) at the drawable size
  const Target* out_ = &final_;  // final_ or window_
  bool direct_ = false;          // this frame goes straight into the window's back buffer
  bool lastDirect_ = false;      // ... and so did the last finished frame
  bool windowOutput_ = false;    // this frame is shown in a window (directly or copied)
  bool scaled_ = false;
  bool multisampled_ = false;
  bool needClear_ = true;
  bool hasFrame_ = false;
  int frame_ = 0;
  void* fence_ = nullptr;  // GLsync of the frame before this one
  bool timingsOn_ = false;
  FrameTimings timings_;
  // Timer queries: one ring slot per frame, read two frames later without waiting.
  static constexpr int kQuerySlots = 3;
  unsigned queries_[kQuerySlots][kPassCount] = {};
  bool queryUsed_[kQuerySlots][kPassCount] = {};
  int querySlot_ = 0;
  int activePass_ = -1;
  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
  WorldBatch batch_;
  WorldBatch sky_;  // DrawSky's own, so it leaves the blended items of batch_ alone
};

}  // namespace platform::detail
